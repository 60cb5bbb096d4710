#pragma once

#include <map>
#include <string>

#include "platform/Errors.h"

namespace forms {

// Elements addressed by index; the indexes need not be contiguous. Asking for an index
// that has no element is an error, as the code that walks a range of indexes expects.
template <class T>
class ControlArray {
public:
    explicit ControlArray(std::string name) : name_(std::move(name)) {}

    T& operator()(int index) const {
        const auto found = elements_.find(index);
        if (found == elements_.end()) {
            throw platform::NoSuchElementError(index);
        }
        return *found->second;
    }
    bool Exists(int index) const { return elements_.contains(index); }
    void Add(T& element) { elements_[element.Index()] = &element; }
    const std::string& Name() const { return name_; }
    const std::map<int, T*>& Elements() const { return elements_; }

private:
    std::string name_;
    std::map<int, T*> elements_;
};

}  // namespace forms
