/*
 * Tests the MString routines against real files in temporary folders and against controls on a
 * form driven by a scripted backend. FindListItem is checked on list and combo boxes: which search
 * message it sends, how it wraps round from the start index, and what it writes back into the
 * text. ReadTextFile, WriteTextFile, FileToList, FileToListAll and ReadTable are checked for line
 * splitting, append modes, failures and files that are not regular. ShortPath and ShortPathName
 * are checked for buffer limits. DirFiles and DirFolders are checked for attribute masks, full
 * paths and arrays whose element 0 is empty. Paths are given both natively and in Windows form,
 * with backslashes and any case.
 */
#include "utilities/MString.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "ListItems.h"
#include "TestSupport.h"
#include "forms/Form.h"
#include "forms/scripted/ScriptedBackend.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

using namespace std::string_literals;

// The names of a name array after its empty element 0, sorted, as listings come in the
// file system's order.
std::vector<std::string> SortedNames(const NameArray& names) {
    // The tests expect the empty element 0 in every array, so begin() + 1 stays in range even when
    // nothing was listed.
    std::vector<std::string> sorted(names.begin() + 1, names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

class FindListItemTest : public ::testing::Test {
protected:
    forms::ScriptedBackend ui;
    // Every control in these tests sits on this 100 by 100 form, drawn through the scripted
    // backend.
    forms::Form form{ui, "F", 100, 100};
};

// exact and start go to FindListItem as they stand: only -1 picks the whole-text search, and start
// -1 searches from the top.
struct FindCase {
    std::string text;
    int16_t exact;
    int32_t start;
    int32_t expected;
};

void ExpectFinds(forms::Control& control, const std::vector<FindCase>& cases) {
    for (const FindCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\", exact " + std::to_string(c.exact) + ", start " +
                     std::to_string(c.start));
        // FindListItem takes the text by non-const reference, so a copy goes in and is compared
        // afterwards, to show that plain ASCII text comes back unchanged.
        std::string text = c.text;
        EXPECT_EQ(FindListItem(control, text, c.exact, c.start), c.expected);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(FindListItemTest, SearchesAListBoxByPrefixOrWholeTextIgnoringCase) {
    auto& list = form.Add<forms::ListBox>("ls1", {0, 0, 50, 50});
    // Worked: the prefix "fifa.exe" hits FIFA.EXE at 1, ignoring case. The whole text "fifa.exe.b"
    // matches no item, while exact 1 or -2 falls back to the prefix search and finds fifa.exe.bak
    // at 2.
    AddItems(list, {"explorer.exe", "FIFA.EXE", "fifa.exe.bak", "Notepad.exe"});
    ExpectFinds(list, {
                          {"fifa.exe", 0, -1, 1},
                          {"fifa.exe", -1, -1, 1},
                          {"fifa.exe.b", 0, -1, 2},
                          {"fifa.exe.b", -1, -1, -1},
                          {"fifa.exe.b", 1, -1, 2},
                          {"fifa.exe.b", -2, -1, 2},
                          {"NOTEPAD", 0, -1, 3},
                          {"kx.exe", 0, -1, -1},
                      });
}

TEST_F(FindListItemTest, StartsAfterTheStartIndexAndWrapsRound) {
    auto& list = form.Add<forms::ListBox>("ls1", {0, 0, 50, 50});
    // The search begins at the item after start and wraps round. With start 1, index 2 is tried
    // first, so the prefix "fifa" finds 2, while the whole text "fifa.exe" goes on through 3 and 0
    // to 1. With start 3, the search wraps straight to 0.
    AddItems(list, {"explorer.exe", "FIFA.EXE", "fifa.exe.bak", "Notepad.exe"});
    ExpectFinds(list, {
                          {"fifa", 0, 1, 2},
                          {"fifa.exe", -1, 1, 1},
                          {"FIFA.EXE", -1, 2, 1},
                          {"expl", 0, 3, 0},
                      });
}

TEST_F(FindListItemTest, FindsNothingInAnEmptyList) {
    auto& list = form.Add<forms::ListBox>("ls1", {0, 0, 50, 50});
    // Both modes give -1 when the list has no items.
    ExpectFinds(list, {{"fifa.exe", 0, -1, -1}, {"fifa.exe", -1, -1, -1}});
}

TEST_F(FindListItemTest, SearchesAComboBoxInItsOwnList) {
    auto& combo = form.Add<forms::ComboBox>("Combo1", {0, 0, 50, 20});
    // The combo's own items are searched. As a prefix, "fifa.exe." finds fifa.exe.cfg at 2, but it
    // matches no whole item, and start 1 wraps round to setup.exe at 0.
    AddItems(combo, {"setup.exe", "FIFA.exe", "fifa.exe.cfg"});
    ExpectFinds(combo, {
                           {"fifa", 0, -1, 1},
                           {"fifa.exe", -1, -1, 1},
                           {"fifa.exe.", 0, -1, 2},
                           {"fifa.exe.", -1, -1, -1},
                           {"setup", 0, 1, 0},
                       });
}

struct SentMessage {
    uint32_t message;
    intptr_t start;
    std::string text;
    // Defaulted equality lets a whole list of messages be compared in one expectation.
    bool operator==(const SentMessage&) const = default;
};

// A list or combo box that records each message it is sent and then answers it as usual.
template <class Base>
class Recording : public Base {
public:
    Recording(forms::Form& form, std::string name, int index, forms::Rect rect)
        : Base(form, std::move(name), index, rect) {}
    // wParam carries the start index and lParam the search text, which is copied into a string
    // before the base class answers.
    intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override {
        sent.push_back({message, wParam, reinterpret_cast<const char*>(lParam)});
        return Base::HandleMessage(message, wParam, lParam);
    }
    std::vector<SentMessage> sent;
};

TEST_F(FindListItemTest, SendsTheSearchMessageOfTheControlsKind) {
    auto& list = form.Add<Recording<forms::ListBox>>("ls1", {0, 0, 50, 50});
    auto& combo = form.Add<Recording<forms::ComboBox>>("Combo1", {0, 0, 50, 20});
    AddItems(list, {"FIFA.EXE"});
    AddItems(combo, {"FIFA.EXE"});
    std::string text = "fifa";
    // exact 1 is included to show that only -1 picks the exact message.
    for (const int16_t exact : {int16_t{0}, int16_t{-1}, int16_t{1}}) {
        FindListItem(list, text, exact, 3);
        FindListItem(combo, text, exact, -1);
    }
    // The start index reaches the control unchanged as wParam (3 for the list, -1 for the combo),
    // and each control kind gets its own pair of messages.
    EXPECT_EQ(list.sent, (std::vector<SentMessage>{{forms::kLbFindString, 3, "fifa"},
                                                   {forms::kLbFindStringExact, 3, "fifa"},
                                                   {forms::kLbFindString, 3, "fifa"}}));
    EXPECT_EQ(combo.sent, (std::vector<SentMessage>{{forms::kCbFindString, -1, "fifa"},
                                                    {forms::kCbFindStringExact, -1, "fifa"},
                                                    {forms::kCbFindString, -1, "fifa"}}));
}

TEST_F(FindListItemTest, GivesTheAnswerOfAnyOtherWindowedControlUnchanged) {
    auto& button = form.Add<forms::CommandButton>("snap", {0, 0, 50, 20});
    std::string text = "fifa.exe";
    // A button is no list, so the call passes on whatever the control answers, which here is 0.
    EXPECT_EQ(FindListItem(button, text, 0, -1), 0);
}

// The text goes to the list control in the system code page and comes back into the
// caller's variable as the code page holds it: on Windows (code page 1252 in the tests) "Łx"
// becomes "Lx"; Linux names the code page UTF-8, which holds every character.
TEST_F(FindListItemTest, WritesTheTextAsTheSystemSawItBackIntoTheCallersVariable) {
#ifdef _WIN32
    const std::string seen = "Lx";
#else
    const std::string seen = "\xC5\x81x";
#endif
    auto& list = form.Add<forms::ListBox>("ls1", {0, 0, 50, 50});
    auto& combo = form.Add<forms::ComboBox>("Combo1", {0, 0, 50, 20});
    // Both control kinds and both search modes must write the text back in the same way.
    for (forms::Control* control : std::initializer_list<forms::Control*>{&list, &combo}) {
        for (const int16_t exact : {int16_t{0}, int16_t{-1}}) {
            std::string text = "\xC5\x81x";
            FindListItem(*control, text, exact, -1);
            EXPECT_EQ(text, seen) << control->Name() << " exact " << exact;
        }
    }
}

TEST_F(FindListItemTest, AWindowlessControlThrowsAndLeavesTheTextAlone) {
    auto& label = form.Add<forms::Label>("lp", {0, 0, 50, 20});
    std::string text = "fifa.exe";
    // A windowless label cannot take the message, so the call raises the platform's
    // no-such-property error and must not touch the text.
    EXPECT_EQ(ErrorNumberOf([&] { FindListItem(label, text, 0, -1); }),
              platform::kErrNoSuchProperty);
    EXPECT_EQ(text, "fifa.exe");
}

TEST(ReadTextFileTest, GivesEveryByteOfTheFile) {
    TempFolder folder;
    // The cases hold CRLF lines, an embedded NUL with a lone CR and a lone LF, a UTF-8 byte-order
    // mark, and a file of more than 100000 bytes. Beyond the code-page conversion, none of them
    // may be cut or altered.
    const std::string contents[] = {
        "",
        "one\r\ntwo\r\n",
        "nul\0inside\rlone CR\nlone LF"s,
        "\xEF\xBB\xBF"
        "byte-order mark stays",
        std::string(100000, 'x') + "end",
    };
    for (const std::string& bytes : contents) {
        SCOPED_TRACE(bytes.substr(0, 20));
        // The expected text is the raw bytes converted from the system code page, so the same
        // comparison holds on each platform.
        EXPECT_EQ(ReadTextFile(WriteFile(folder / "file.txt", bytes)),
                  platform::FromSystemCodePage(bytes));
    }
}

TEST(ReadTextFileTest, GivesTheEmptyTextForWhatCannotBeRead) {
    TempFolder folder;
    MakeFolder(folder / "sub");
    for (const std::string& path :
         {folder / "missing.txt", folder / "nofolder/file.txt", folder / "sub", ""s}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadTextFile(path), "");
    }
}

#ifndef _WIN32
// Read rights are POSIX permissions here.
TEST(ReadTextFileTest, GivesTheEmptyTextForAFileWithoutReadRight) {
    TempFolder folder;
    const std::string path = WriteFile(folder / "locked.txt", "secret\r\n");
    // As root, the file goes to an ordinary user, who then takes the read right from it.
    GiveToNobody(folder);
    const ScopedUnprivileged asOwner(folder);
    // Mode 0 leaves no permission bits, and the unprivileged owner cannot read past them as root
    // could.
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EQ(ReadTextFile(path), "");
}
#endif

TEST(TextFileTest, TakesPathsAsTheWindowsFormThem) {
    TempFolder folder;
    MakeFolder(folder / "Game");
    WriteFile(folder / "Game/data.txt", "line\r\n");
    // Upper-case names with backslashes find Game/data.txt, and the write that follows reaches the
    // same file through yet another spelling.
    EXPECT_EQ(ReadTextFile(folder.path() + "\\GAME\\DATA.txt"), "line\r\n");
    // -1 asks for appending, so the new line goes after the existing one and ends in its own CRLF.
    WriteTextFile("added", folder.path() + "\\game\\Data.TXT", -1);
    EXPECT_EQ(ReadFile(folder / "Game/data.txt"), "line\r\nadded\r\n");
}

struct LinesCase {
    std::string bytes;
    std::vector<std::string> nonEmptyLines;
    std::vector<std::string> allLines;
};

TEST(FileToListTest, AddsTheFilesLinesSplitAtCrLf) {
    // Lines are cut only at CRLF, so a lone LF or CR stays inside its line. FileToList drops empty
    // lines, and FileToListAll keeps them, including the empty one after a final CRLF. Worked:
    // "\r\n" gives no items to the first and two empty items to the second.
    const LinesCase cases[] = {
        {"", {}, {}},
        {"one", {"one"}, {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}, {"one", "two", ""}},
        {"one\r\n\r\ntwo", {"one", "two"}, {"one", "", "two"}},
        {"\r\n", {}, {"", ""}},
        {"one\ntwo\n", {"one\ntwo\n"}, {"one\ntwo\n"}},
        {"a\rb\r\r\nc", {"a\rb\r", "c"}, {"a\rb\r", "c"}},
    };
    TempFolder folder;
    forms::ScriptedBackend ui;
    forms::Form form(ui, "F", 100, 100);
    auto& list = form.Add<forms::ListBox>("List1", {0, 0, 50, 50});
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string path = WriteFile(folder / "lines.txt", c.bytes);
        // The list is cleared before each load, because both routines add to whatever the list
        // already holds.
        list.Clear();
        FileToList(list, path);
        EXPECT_EQ(ItemsOf(list), c.nonEmptyLines);
        list.Clear();
        FileToListAll(list, path);
        EXPECT_EQ(ItemsOf(list), c.allLines);
    }
}

TEST(FileToListTest, AddsAfterTheItemsAlreadyThereOnEveryLoad) {
    TempFolder folder;
    const std::string path = WriteFile(folder / "lines.txt", "one\r\ntwo");
    forms::ScriptedBackend ui;
    forms::Form form(ui, "F", 100, 100);
    auto& list = form.Add<forms::ListBox>("List1", {0, 0, 50, 50});
    auto& all = form.Add<forms::ListBox>("List2", {0, 0, 50, 50});
    list.AddItem("first");
    all.AddItem("first");
    // Two loads append the file's lines twice after "first", which shows that neither routine
    // clears the list.
    for (int load = 0; load < 2; ++load) {
        FileToList(list, path);
        FileToListAll(all, path);
    }
    const std::vector<std::string> expected = {"first", "one", "two", "one", "two"};
    EXPECT_EQ(ItemsOf(list), expected);
    EXPECT_EQ(ItemsOf(all), expected);
}

TEST(FileToListTest, AddsNothingForAMissingFile) {
    TempFolder folder;
    forms::ScriptedBackend ui;
    forms::Form form(ui, "F", 100, 100);
    auto& list = form.Add<forms::ListBox>("List1", {0, 0, 50, 50});
    FileToList(list, folder / "missing.txt");
    FileToListAll(list, folder / "missing.txt");
    // A missing file adds no item and raises nothing.
    EXPECT_EQ(list.ListCount(), 0);
}

struct TableCase {
    std::string bytes;
    std::string delimiter;
    Table expected;
};

TEST(ReadTableTest, CutsEachRemainingLineIntoFields) {
    // Empty lines are skipped, a line holding a NUL is dropped whole (as 'nul\0,line' shows), and
    // a line of blanks stays as one field. The delimiter matches case-sensitively and may be
    // several characters long. An empty delimiter leaves each line as one field, and a trailing
    // delimiter gives a final empty field.
    const TableCase cases[] = {
        {"first,,second,", ",", {{"first", "", "second", ""}}},
        {",a,\r\n", ",", {{"", "a", ""}}},
        {"a,b\r\n\r\nc\r\n", ",", {{"a", "b"}, {"c"}}},
        {"a,b\r\nnul\0,line\r\nc,d"s, ",", {{"a", "b"}, {"c", "d"}}},
        {"   \r\nx", ",", {{"   "}, {"x"}}},
        {"aXbxc", "X", {{"a", "bxc"}}},
        {"a::b:c", "::", {{"a", "b:c"}}},
        {"a,b", "", {{"a,b"}}},
        {"no delimiter", ";", {{"no delimiter"}}},
        {"", ",", {}},
        {"\r\n\r\n", ",", {}},
        {"\0"s, ",", {}},
    };
    TempFolder folder;
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.bytes + " / " + c.delimiter);
        EXPECT_EQ(ReadTable(WriteFile(folder / "table.txt", c.bytes), c.delimiter), c.expected);
    }
}

TEST(ReadTableTest, GivesAnEmptyTableForAMissingFile) {
    TempFolder folder;
    // A missing file gives no rows and no error.
    EXPECT_TRUE(ReadTable(folder / "missing.txt", ",").empty());
}

struct WriteCase {
    std::optional<std::string> before;
    std::string text;
    int16_t append;
    std::string after;
};

TEST(WriteTextFileTest, WritesTheTextAndCrLfReplacingOrAppending) {
    // append 0 replaces the file, and each nonzero value shown (-1, 1 and 2) appends. A missing
    // file is made either way, and every write ends in CRLF, so empty text writes a bare CRLF.
    const WriteCase cases[] = {
        {std::nullopt, "new", 0, "new\r\n"},
        {std::nullopt, "new", -1, "new\r\n"},
        {"old\r\n", "new", 0, "new\r\n"},
        {"old\r\n", "new", -1, "old\r\nnew\r\n"},
        {"old\r\n", "new", 1, "old\r\nnew\r\n"},
        {"old\r\n", "new", 2, "old\r\nnew\r\n"},
        {"old\r\n", "", 0, "\r\n"},
        {"old\r\n", "", -1, "old\r\n\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.before.value_or("(no file)") + " + " + c.text + ", append " +
                     std::to_string(c.append));
        // A new folder for each case, so no file carries over from one case to the next.
        TempFolder folder;
        if (c.before) {
            WriteFile(folder / "out.txt", *c.before);
        }
        const std::string text = c.text;
        WriteTextFile(text, folder / "out.txt", c.append);
        EXPECT_EQ(ReadFile(folder / "out.txt"), c.after);
        EXPECT_EQ(text, c.text);
    }
}

// A folder that does not exist gives the platform's 76 "Path not found".
TEST(WriteTextFileTest, PassesOnTheOpeningFailureAndMakesNoFile) {
    TempFolder folder;
    for (const int16_t append : {int16_t{0}, int16_t{-1}}) {
        try {
            WriteTextFile("text", folder / "missing/out.txt", append);
            ADD_FAILURE() << "no failure with append " << append;
        } catch (const platform::RuntimeError& error) {
            EXPECT_EQ(error.number(), 76);
            EXPECT_EQ(error.description(), "Path not found");
        }
    }
    // The failed call must not leave behind the folder it could not find.
    EXPECT_FALSE(PathExists(folder / "missing"));
}

// A disk that fills up while the file is written, as a limit on the size of the files this
// process writes makes it: 61 "Disk full".
TEST(WriteTextFileTest, PassesOnAFailedWrite) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no limit on the size of a process's files to make a write fail";
#else
    TempFolder folder;
    // The 20-byte text cannot fit under the 4-byte limit, so the write fails partway and the
    // routine must report that failure as 61.
    const ScopedFileSizeLimit limit(4);
    EXPECT_EQ(ErrorNumberOf([&] { WriteTextFile("more than four bytes", folder / "out.txt", 0); }),
              61);
#endif
}

// A FIFO (a named pipe on Windows) or a device in the file's place holds nobody and takes
// nothing: reading gives the empty text, writing is refused with 75.
TEST(TextFileTest, OnlyARegularFileIsReadOrWritten) {
    TempFolder folder;
    // The FIFO is made at pipe.txt in the folder; on Windows it becomes a named pipe whose name is
    // derived from the file name.
    ScopedFifo fifo(folder / "pipe.txt");
#ifdef _WIN32
    const std::string device = "NUL";
#else
    const std::string device = "/dev/null";
#endif
    for (const std::string& path : {fifo.path(), device}) {
        SCOPED_TRACE(path);
        std::string read = "not read";
        std::optional<std::string> replacing;
        std::optional<std::string> appending;
        // All three calls run inside the check, which fails the test if they wait on the pipe's
        // other end.
        EXPECT_TRUE(EndsWithoutWaitingOn(fifo, [&] {
            read = ReadTextFile(path);
            replacing = ErrorTextOf([&] { WriteTextFile("text", path, 0); });
            appending = ErrorTextOf([&] { WriteTextFile("text", path, -1); });
        }));
        EXPECT_EQ(read, "");
        // The refusal text names only the last part of the path, e.g. "NUL is not a regular file".
        const std::string refused = platform::SplitPath(path).name + " is not a regular file";
        EXPECT_EQ(replacing, refused);
        EXPECT_EQ(appending, refused);
        // 75 is the error number that carries the refusal text above.
        EXPECT_EQ(ErrorNumberOf([&] { WriteTextFile("text", path, 0); }), 75);
    }
}

// The short form of an existing path, with no NUL and no blanks behind it. Linux keeps no
// separate short names, so there it is the path as given; Windows has names of its own.
TEST(ShortPathTest, GivesTheShortFormOfAnExistingPath) {
    TempFolder folder;
    WriteFile(folder / "file.txt", "");
    MakeFolder(folder / "Long Folder Name");
    // The third path spells file.txt in Windows form, in upper case; on Linux the result is that
    // text just as given.
    for (const std::string& existing :
         {folder / "file.txt", folder / "Long Folder Name", folder.path() + "\\FILE.TXT"}) {
        SCOPED_TRACE(existing);
#ifdef _WIN32
        const std::string expected = platform::ShortForm(existing).value_or("");
        ASSERT_NE(expected, "");
#else
        const std::string& expected = existing;
#endif
        std::string path = existing;
        EXPECT_EQ(ShortPath(path), expected);
        // ShortPath takes its argument by non-const reference and must leave it unchanged.
        EXPECT_EQ(path, existing);
        EXPECT_EQ(ShortPathName(existing), expected);
    }
}

TEST(ShortPathTest, GivesTheEmptyTextForAMissingPath) {
    TempFolder folder;
    std::string path = folder / "missing.txt";
    EXPECT_EQ(ShortPath(path), "");
    EXPECT_EQ(path, folder / "missing.txt");
    EXPECT_EQ(ShortPathName(folder / "missing.txt"), "");
}

// ShortPath hands the platform 164 characters and ShortPathName 260, each including the
// terminating NUL; a short form that does not fit gives the empty text.
TEST(ShortPathTest, GivesTheEmptyTextWhenTheShortFormDoesNotFitTheBuffer) {
    struct LengthCase {
        size_t length;
        bool fitsShortPath;
        bool fitsShortPathName;
    };
    // Each length counts the whole path without the NUL. 163 + 1 fills ShortPath's 164, 164
    // overflows it, and 259 + 1 fills ShortPathName's 260.
    const LengthCase cases[] = {
        {163, true, true},
        {164, false, true},
        {259, false, true},
        {260, false, false},
    };
    TempFolder folder;
    // The folder path plus one separator; the file name takes the rest, so the path is exactly
    // c.length characters long.
    const size_t prefix = folder.path().size() + 1;
    // The shortest case needs at least one character left for the file name.
    if (prefix + 1 > cases[0].length) {
        GTEST_SKIP() << "the temporary folder's path is too long for these lengths";
    }
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string existing = WriteFile(folder / std::string(c.length - prefix, 'n'), "");
        // A short form that differs means the system shortens names itself, so these lengths would
        // not reach the buffer limits.
        if (platform::ShortForm(existing) != existing) {
            GTEST_SKIP() << "the system keeps short names of its own, shorter than these lengths";
        }
        std::string path = existing;
        EXPECT_EQ(ShortPath(path), c.fitsShortPath ? existing : "");
        EXPECT_EQ(ShortPathName(existing), c.fitsShortPathName ? existing : "");
        std::filesystem::remove(existing);
    }
}

TEST(DirFilesTest, GrowsTheArrayAndCutsItToTheNames) {
    // 0, exactly 50, one past it and past twice it make the array grow around fifty names.
    for (const size_t count : {0, 50, 51, 102}) {
        SCOPED_TRACE(count);
        TempFolder folder;
        std::vector<std::string> created;
        for (size_t i = 0; i < count; ++i) {
            // Numbers from 1000 keep every name four digits wide, so sorted order is creation
            // order, from n1000.txt to n1101.txt.
            created.push_back("n" + std::to_string(1000 + i) + ".txt");
            WriteFile(folder / created.back(), "");
        }
        const NameArray names = DirFiles(folder / "*.*", 0);
        // The count of names, plus the empty element 0.
        ASSERT_EQ(names.size(), count + 1);
        EXPECT_EQ(names[0], "");
        EXPECT_EQ(SortedNames(names), created);
    }
}

// A folder with a plain file, a hidden file, a folder and a hidden folder.
class ListingTest : public ::testing::Test {
protected:
    // Sub holds a file and a folder of its own, and neither may appear in a listing of the top
    // folder.
    void SetUp() override {
        WriteFile(folder / "plain.txt", "");
        WriteFile(folder / ".hidden.txt", "");
        MakeFolder(folder / "Sub");
        WriteFile(folder / "Sub/inner.txt", "");
        MakeFolder(folder / "Sub/Inner");
        MakeFolder(folder / ".hsub");
    }
    TempFolder folder;
};

TEST_F(ListingTest, DirFilesLetsInWhatTheMaskAllowsAndMatchesThePattern) {
    struct MaskCase {
        std::string pattern;
        int32_t mask;
        std::vector<std::string> expected;
    };
    // Mask bits add to the plain files. 2 lets in hidden, dot-named entries, 16 lets in folders
    // including . and .., and 18 lets in both. "P*" matches plain.txt despite the case, and a
    // pattern that matches nothing gives only element 0.
    const MaskCase cases[] = {
        {"*.*", 0, {"plain.txt"}},
        {"*.*", 2, {".hidden.txt", "plain.txt"}},
        {"*.*", 16, {".", "..", "Sub", "plain.txt"}},
        {"*.*", 18, {".", "..", ".hidden.txt", ".hsub", "Sub", "plain.txt"}},
        {"*.txt", 18, {".hidden.txt", "plain.txt"}},
        {"P*", 0, {"plain.txt"}},
        {"nothing*", 18, {}},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.pattern + " mask " + std::to_string(c.mask));
        const NameArray names = DirFiles(folder / c.pattern, c.mask);
        EXPECT_EQ(names[0], "");
        EXPECT_EQ(SortedNames(names), c.expected);
    }
}

TEST_F(ListingTest, DirFoldersGivesTheSameFoldersWithOrWithoutAFinalSeparator) {
    struct FolderCase {
        std::string folderText;
        int16_t fullPath;
        std::vector<std::string> expected;
    };
    const std::string root = folder.path();
    // Full paths are joined with a backslash, unless the folder text already ends in a separator,
    // which is then kept. The caller's spelling, such as lower-case sub, is kept too. Without full
    // paths only folder names come back, never . or ...
    const FolderCase cases[] = {
        {root, 0, {"Sub"}},
#ifndef _WIN32
        {root + "/", 0, {"Sub"}},
        {root + "/", 1, {root + "/Sub"}},
#endif
        {root + "\\", 0, {"Sub"}},
        {root, -1, {root + "\\Sub"}},
        {root, 1, {root + "\\Sub"}},
        {root + "\\", -1, {root + "\\Sub"}},
        {root + "\\sub", 0, {"Inner"}},
        {root + "\\sub\\", 1, {root + "\\sub\\Inner"}},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.folderText + " full path " + std::to_string(c.fullPath));
        const std::string folderText = c.folderText;
        const NameArray names = DirFolders(folderText, 0, c.fullPath);
        EXPECT_EQ(names[0], "");
        EXPECT_EQ(SortedNames(names), c.expected);
        EXPECT_EQ(folderText, c.folderText);
        if (c.fullPath != 0) {
            for (size_t i = 1; i < names.size(); ++i) {
                // Each full path, turned into native form, must name a real folder.
                EXPECT_TRUE(std::filesystem::is_directory(platform::NativePath(names[i])))
                    << names[i];
            }
        }
    }
}

#ifndef _WIN32
// Only POSIX names may hold a backslash.
TEST_F(ListingTest, DirFoldersGivesAFolderWhoseNameHoldsABackslash) {
    MakeFolder(folder / "a\\b");
    EXPECT_EQ(SortedNames(DirFolders(folder.path(), 0, 0)),
              (std::vector<std::string>{"Sub", "a\\b"}));
    // Read as a Windows path, a\b names a folder b inside a folder a, which does not exist, so the
    // listing holds only element 0.
    EXPECT_EQ(SortedNames(DirFolders(folder / "a\\b", 0, -1)), std::vector<std::string>{});
}
#endif

TEST_F(ListingTest, DirFoldersLetsHiddenFoldersInOnlyWithTheHiddenBit) {
    // Mask 0 leaves .hsub out, and bit 2 lets it in.
    EXPECT_EQ(SortedNames(DirFolders(folder.path(), 0, 0)), std::vector<std::string>{"Sub"});
    EXPECT_EQ(SortedNames(DirFolders(folder.path(), 2, 0)),
              (std::vector<std::string>{".hsub", "Sub"}));
}

TEST(DirFoldersTest, LetsSystemFoldersInOnlyWithTheSystemBit) {
    TempFolder folder;
    if (!KeepsExtendedAttributes(folder)) {
        GTEST_SKIP() << "the temporary folder's file system keeps no extended attributes";
    }
    MakeFolder(folder / "plain");
    // The system attribute on sys keeps it out unless the mask has bit 4.
    ASSERT_TRUE(platform::WriteAttributes(MakeFolder(folder / "sys"), platform::kAttrSystem));
    EXPECT_EQ(SortedNames(DirFolders(folder.path(), 0, 0)), std::vector<std::string>{"plain"});
    EXPECT_EQ(SortedNames(DirFolders(folder.path(), 4, 0)),
              (std::vector<std::string>{"plain", "sys"}));
}

// A folder that the listing gives but whose attributes cannot be read is no case to pass over:
// the query's error reaches the caller and no array comes back. On Windows a name ending in a
// blank, made through the system's literal-path form, is listed as it is, while every
// ordinary path to it loses the blank and names nothing.
TEST(DirFoldersTest, PassesOnAFailedAttributeQuery) {
#ifdef _WIN32
    TempFolder folder;
    MakeFolder(folder / "plain");
    const std::wstring literal =
        L"\\\\?\\" + std::filesystem::path(PathOf(folder / "blank ")).wstring();
    ASSERT_TRUE(std::filesystem::create_directory(literal));
    // The listing shows "blank " with its trailing blank, which proves the folder exists before
    // the failure is checked.
    ASSERT_EQ(SortedNames(DirFiles(folder / "*", 16)),
              (std::vector<std::string>{".", "..", "blank ", "plain"}));
    EXPECT_EQ(ErrorNumberOf([&] { DirFolders(folder.path(), 0, 0); }), platform::kErrFileNotFound);
    // The folder is removed through the literal form, because an ordinary path would lose the
    // blank.
    std::filesystem::remove(literal);
#else
    GTEST_SKIP() << "a Linux listing passes over an entry whose attributes cannot be read, so no "
                    "entry that it gives fails the attribute query";
#endif
}

TEST(DirFoldersTest, GrowsTheArrayPastFiftyFolders) {
    TempFolder folder;
    std::vector<std::string> created;
    for (int i = 0; i < 51; ++i) {
        created.push_back("f" + std::to_string(100 + i));
        MakeFolder(folder / created.back());
    }
    // The file must be left out, so 51 folders give 52 elements.
    WriteFile(folder / "file.txt", "");
    const NameArray names = DirFolders(folder.path(), 0, 0);
    ASSERT_EQ(names.size(), 52u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(SortedNames(names), created);
}

TEST(DirFoldersTest, ListsTheRootFolderForAnEmptyFolderText) {
    const NameArray names = DirFolders("", 0, -1);
    EXPECT_EQ(names[0], "");
    EXPECT_NE(std::find(names.begin(), names.end(), "\\usr"), names.end());
}

TEST(FolderListingTest, GivesOnlyTheEmptyElementForAMissingFolder) {
    TempFolder folder;
    // A missing folder gives just element 0, for files and folders alike, rather than an error.
    EXPECT_EQ(DirFiles(folder / "missing/*.*", 18), NameArray{""});
    EXPECT_EQ(DirFolders(folder / "missing", 18, -1), NameArray{""});
}

}  // namespace
