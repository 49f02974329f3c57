/*
 * Checks IniFile from text to text, with no file on disk: the constructor parses, the read methods
 * look a key up or return the given default, the write methods change the lines held, and text()
 * joins them with the line break it is given.
 */
#include <gtest/gtest.h>

#include "shell/IniFile.h"

using kodra::IniFile;

TEST(IniFile, IntegerReadingRules) {
    // The default 99 is no case's proper value, so it proves a refusal. 2147483648 is one past the
    // largest int and is refused, whereas 0xFFFFFFFF is taken as 32 bits and gives -1.
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"442", 442},
        {"0x20", 32},
        {"0X1f", 31},
        {"-12", -12},
        {" 7 ", 7},
        {"abc", 99},
        {"", 99},
        {"12abc", 99},
        {"0x", 99},
        {"1.5", 99},
        {"2147483647", 2147483647},
        {"2147483648", 99},
        {"-2147483648", -2147483647 - 1},
        {"0xFFFFFFFF", -1},
    };
    for (const auto& c : cases) {
        IniFile ini(std::string("[FORM]\ntop=") + c.value + "\n");
        EXPECT_EQ(ini.readInteger("FORM", "top", 99), c.expected) << "value '" << c.value << "'";
    }
    EXPECT_EQ(IniFile("[FORM]\n").readInteger("FORM", "top", 5), 5);
}

TEST(IniFile, NamesCompareWithoutCase) {
    const IniFile ini("[form]\nTOP=10\n[Path]\nMkvToolNix_Folder=/usr/bin/mkvextract\n");
    EXPECT_EQ(ini.readInteger("FORM", "top", 0), 10);
    EXPECT_EQ(ini.readString("PATH", "mkvtoolnix_folder", ""), "/usr/bin/mkvextract");
    EXPECT_EQ(ini.readString("PATH", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("OTHER", "mkvtoolnix_folder", "dflt"), "dflt");
}

TEST(IniFile, TextIsCutAt2047Characters) {
    // Longer than the limit by 953 characters, which are dropped without an error.
    const std::string longValue(3000, 'x');
    const IniFile ini("[PATH]\nmkvtoolnix_folder=" + longValue + "\n");
    EXPECT_EQ(ini.readString("PATH", "mkvtoolnix_folder", "").size(), 2047u);
}

TEST(IniFile, WritingKeepsEveryOtherLine) {
    // The input breaks lines with CR LF and the output below with LF alone: the breaks aren't kept
    // with the lines.
    IniFile ini("; kept comment\r\n[FORM]\r\ntop=1\r\nleft=2\r\nextra=x\r\n\r\n[Other]\r\nk=v\r\n");
    ini.writeInteger("form", "TOP", 442);  // replaced in place, the stored spelling of the key kept
    ini.writeString("PATH", "mkvtoolnix_folder", "C:\\Tools\\mkvextract.exe");  // new section at the end
    ini.writeString("Other", "added", "1");                                     // appended to its section
    EXPECT_EQ(ini.text("\n"),
              "; kept comment\n[FORM]\ntop=442\nleft=2\nextra=x\n\n[Other]\nk=v\nadded=1\n\n[PATH]\n"
              "mkvtoolnix_folder=C:\\Tools\\mkvextract.exe\n");
}

TEST(IniFile, WritingIntoAnEmptyFileAndReadingBack) {
    IniFile ini;
    ini.writeInteger("FORM", "top", 442);
    ini.writeInteger("FORM", "left", 379);
    // The first section gets no empty line before it, unlike one added after other lines.
    EXPECT_EQ(ini.text("\r\n"), "[FORM]\r\ntop=442\r\nleft=379\r\n");
    const IniFile again(ini.text("\r\n"));
    EXPECT_EQ(again.readInteger("FORM", "left", 0), 379);
}

TEST(IniFile, ValueMayHoldEqualsSigns) {
    // Only the first equals sign separates key and value, both in reading and in finding the line
    // to replace.
    IniFile ini("[PATH]\nmkvtoolnix_folder=/a=b/mkvextract\n");
    EXPECT_EQ(ini.readString("PATH", "mkvtoolnix_folder", ""), "/a=b/mkvextract");
    ini.writeString("PATH", "mkvtoolnix_folder", "/c=d");
    EXPECT_EQ(ini.text("\n"), "[PATH]\nmkvtoolnix_folder=/c=d\n");
}
