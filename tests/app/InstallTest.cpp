// What `cmake --install` lays out is what a desktop and a distribution expect: stripped programs,
// the game's entry in the menu with its icon, and our licence with the notices of everything the
// game ships.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "support/PlatformSkips.h"
#include "support/TestWorld.h"

using testing_support::ProgramResult;
using testing_support::ProgramRun;

namespace {

// A file that can't be opened gives an empty string and no error, so callers have to check for
// something that the text must contain.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T>
T Field(const std::string& bytes, std::size_t at) {
    // Copies the bytes because a field may lie at an address not aligned for T. A field that would
    // run past the end of the bytes reads as zero. The value takes the byte order of the machine
    // the test runs on.
    T value{};
    if (at + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// Whether a 64-bit little-endian ELF file has a symbol table section, which strip removes. Only
// the section headers are read: a section's name could be any bytes of the program.
bool HasSymbolTable(const std::filesystem::path& program) {
    const std::string elf = ReadFile(program);
    // An ELF header of this class is 64 bytes long, so the header fields read below lie within the
    // file. The magic is two literals because "\x7fE" would take the E as one more hex digit. Byte
    // 4 holds the class, 2 for 64-bit, and byte 5 the byte order, 1 for little-endian.
    if (elf.size() < 64 ||
        elf.compare(0, 4,
                    "\x7f"
                    "ELF") != 0 ||
        elf[4] != 2 || elf[5] != 1) {
        // Returning false alone would look like a stripped program, so the wrong kind of file is
        // recorded as a failure as well.
        ADD_FAILURE() << program << " is not a 64-bit little-endian ELF file";
        return false;
    }
    constexpr std::uint32_t SYMBOL_TABLE = 2;  // SHT_SYMTAB
    // The header gives the offset of the section header table at 0x28, the size of one entry at
    // 0x3A and their number at 0x3C.
    const auto sections = Field<std::uint64_t>(elf, 0x28);
    const auto size = Field<std::uint16_t>(elf, 0x3A);
    const auto count = Field<std::uint16_t>(elf, 0x3C);
    for (std::uint16_t i = 0; i < count; ++i) {
        // An entry's type follows its 4-byte name. With 64-byte entries, entry 2 starts 128 bytes
        // into the table and its type is at 132. Widening i first keeps the product out of int,
        // which two 16-bit values can overflow.
        if (Field<std::uint32_t>(elf, sections + std::size_t{i} * size + 4) == SYMBOL_TABLE) return true;
    }
    return false;
}

// The keys of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntry(const std::filesystem::path& file) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadFile(file));
    std::string line;
    bool inGroup = false;
    while (std::getline(lines, line)) {
        if (line.starts_with('[')) {
            // Each group header sets this anew, so a later group's Name or Exec can't overwrite
            // the main one.
            inGroup = line == "[Desktop Entry]";
        } else if (const auto equals = line.find('='); inGroup && equals != std::string::npos) {
            // Splits at the first "=", so a value may contain more of them. A key given twice
            // keeps its last value.
            keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return keys;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        RIPOSTE_SKIP_WITHOUT_PROCESSES();
        prefix = world.TempDir() / "prefix";
        const ProgramResult install =
            ProgramRun::Run(RIPOSTE_CMAKE, {"--install", RIPOSTE_BUILD_DIR, "--prefix", prefix.string()}, world.TempDir());
        // Runs before each test of the fixture. A fatal failure here keeps the test's body from
        // running, so the tests can rely on an installed tree under prefix.
        ASSERT_EQ(install.status, 0) << install.out << install.err;
    }

    testing_support::TestWorld world;
    std::filesystem::path prefix;
};

TEST_F(InstallTest, TheProgramsAreStripped) {
    EXPECT_TRUE(HasSymbolTable(RIPOSTE_EXECUTABLE)) << "the build's own copy keeps its symbols, so the check can see them";
    for (const char* program : {"riposte", "riposte-content"}) {
        const std::filesystem::path installed = prefix / "bin" / program;
        // Asserted first, so that a missing program is reported as such and not as a file of the
        // wrong format.
        ASSERT_TRUE(std::filesystem::exists(installed)) << installed;
        EXPECT_FALSE(HasSymbolTable(installed)) << installed;
    }
    // Still the program: it runs.
    const ProgramResult run =
        ProgramRun::Run(prefix / "bin" / "riposte", {"--frames", "2", "--data-dir", (world.TempDir() / "data").string()}, world.TempDir());
    // No --content is given, so status 0 also means that the installed game started without being
    // told where its content is.
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(InstallTest, TheDesktopEntryStartsTheInstalledGameWithItsIcon) {
    const std::filesystem::path file = prefix / "share" / "applications" / "riposte.desktop";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const std::map<std::string, std::string> entry = DesktopEntry(file);
    const std::pair<const char*, const char*> expected[] = {
        {"Type", "Application"}, {"Name", "Riposte"},   {"Exec", "riposte"},
        {"Icon", "riposte"},     {"Terminal", "false"}, {"Categories", "Game;ActionGame;"},
    };
    for (const auto& [key, value] : expected) {
        // Fatal because at() throws on a key that is not there.
        ASSERT_TRUE(entry.contains(key)) << key;
        EXPECT_EQ(entry.at(key), value) << key;
    }
    EXPECT_FALSE(entry.at("Comment").empty());
    EXPECT_TRUE(std::filesystem::exists(prefix / "bin" / entry.at("Exec"))) << "the program it starts is the one installed beside it";
    // The entry names its icon without folder or extension, so the path is put together here:
    // "riposte" becomes riposte.svg among the scalable icons of the hicolor theme. If the file is
    // missing, svg is empty and the searches below fail.
    const std::filesystem::path icon = prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / (entry.at("Icon") + ".svg");
    const std::string svg = ReadFile(icon);
    EXPECT_NE(svg.find("<svg"), std::string::npos) << icon;
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos) << "square, as an icon theme expects";
}

// Every notice NOTICES.md links is installed beside it, and nothing in third-party/ goes unlisted.
TEST_F(InstallTest, TheLicenceAndEveryNoticeAreInstalled) {
    const std::filesystem::path docs = prefix / "share" / "doc" / "riposte";
    const std::string licence = ReadFile(docs / "LICENSE");
    EXPECT_NE(licence.find("MIT License"), std::string::npos);
    EXPECT_NE(licence.find("The Riposte developers"), std::string::npos);

    const std::string notices = ReadFile(docs / "NOTICES.md");
    std::set<std::string> linked;
    const std::regex link(R"(\]\(third-party/([^)]+)\))");
    // The capture is the file name alone: "](third-party/x.txt)" gives x.txt. The set folds
    // repeated links into one, so a notice may be linked more than once.
    for (auto m = std::sregex_iterator(notices.begin(), notices.end(), link); m != std::sregex_iterator(); ++m) linked.insert((*m)[1]);
    ASSERT_FALSE(linked.empty()) << "NOTICES.md links its third-party/ files";
    std::set<std::string> installed;
    for (const auto& file : std::filesystem::directory_iterator(docs / "third-party")) installed.insert(file.path().filename().string());
    // Comparing the sets catches both a link without a file and a file without a link.
    EXPECT_EQ(installed, linked);
    for (const std::string& name : installed) {
        EXPECT_NE(ReadFile(docs / "third-party" / name).find("Copyright"), std::string::npos) << name;
    }
    // The repository's copy is the one installed.
    EXPECT_EQ(notices, ReadFile(std::filesystem::path(RIPOSTE_SOURCE_DIR) / "NOTICES.md"));
}

}  // namespace
