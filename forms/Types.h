#pragma once

#include <cstdint>
#include <string>

namespace forms {

struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Color&) const = default;
};

struct Font {
    std::string family = "Arial";
    double points = 9.75;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// A place and size in pixels, relative to the form's client area.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool Contains(int x, int y) const {
        return x >= left && y >= top && x < left + width && y < top + height;
    }
    // Whether the two boxes share a pixel.
    bool Overlaps(const Rect& other) const {
        return left < other.left + other.width && other.left < left + width &&
               top < other.top + other.height && other.top < top + height;
    }
    bool operator==(const Rect&) const = default;
};

enum class Cursor { Arrow, Hand, IBeam };

// Mouse button codes of the mouse events.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Message box styles (buttons plus icon) and answers.
inline constexpr int kOkOnly = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kCritical = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// Twips per pixel at the forms' fixed scale.
inline constexpr int kTwipsPerPixel = 15;

}  // namespace forms
