/*
 * Checks the ZipArchiver, which works through a FileSystem over a DriveMap where D: is a temporary
 * folder. Each test starts from 结果 holding a 100000-byte a.txt, 子/b.xls and an empty 空. It packs
 * folders, reads archives back through verifiedEntries, escapes names that are not UTF-8, refuses
 * damaged archives by error number and description, and keeps an earlier archive when writing
 * fails.
 */
#include "platform/shell/zip_archive.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/error.h"
#include "tests/app/run_fixture.h"
#include "tests/faults/machine_faults.h"
#include "tests/support/symbolic_links.h"

namespace {

class ZipArchiveTest : public ::testing::Test {
 protected:
  ZipArchiveTest() {
    drives.map('D', driveD);
    write(driveD / "结果" / "a.txt", std::string(100000, 'a'));
    write(driveD / "结果" / "子" / "b.xls", "b");
    fs::create_directories(driveD / "结果" / "空");
  }
  ~ZipArchiveTest() override { fs::remove_all(temporary); }

  static void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The error number verifiedEntries raises, 0 when it raises none.
  int verifyError(const std::string& archive) const {
    try {
      zip.verifiedEntries(archive);
    } catch (const platform::Error& failure) {
      return failure.number();
    }
    return 0;
  }

  fs::path temporary = makeTemporaryFolder();
  fs::path driveD = temporary / "D";
  platform::DriveMap drives;
  platform::FileSystem files{drives};
  platform::ZipArchiver zip{files};
};

TEST_F(ZipArchiveTest, PacksTheTreeAndLeavesOutAnArchiveInsideIt) {
  // The count is of files only: a.txt and 子/b.xls. Folders go in as entries ending in "/", and the
  // archive being written inside the folder is left out.
  EXPECT_EQ(zip.packFolder("D:\\结果\\", "D:\\结果\\包.zip"), 2);
  auto entries = zip.verifiedEntries("D:\\结果\\包.zip");
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"a.txt", "子/", "子/b.xls", "空/"}));
  // Names are relative to the folder, with "/" between levels, and the archive is excluded here
  // too.
  EXPECT_EQ(zip.filesBelow("D:\\结果", "D:\\结果\\包.zip"),
            (std::vector<std::string>{"a.txt", "子/b.xls"}));
  // Packed again over itself: the earlier archive is replaced, not packed.
  EXPECT_EQ(zip.packFolder("D:\\结果\\", "D:\\结果\\包.zip"), 2);
  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(zip.filesBelow("D:\\没有", "D:\\x.zip").empty());
}

// Nothing from outside the folder and no earlier archive goes in; every name is valid UTF-8.
TEST_F(ZipArchiveTest, PacksOnlyWhatIsInsideUnderValidNames) {
  if (const auto why = stw_testing::symbolicLinksUnavailable(); !why.empty()) GTEST_SKIP() << why;
  using Kind = platform::TreeRemarkKind;
  write(driveD / "外面" / "secret.txt", "secret");
  // The links cover one leaving the folder by a relative path, one to a folder outside, one to a
  // file inside, one to nothing, and one to a folder inside.
  fs::create_symlink("../外面/secret.txt", driveD / "结果" / "出去.txt");
  fs::create_symlink(driveD / "外面", driveD / "结果" / "外面夹");
  fs::create_symlink("b.xls", driveD / "结果" / "子" / "链接.xls");
  fs::create_symlink("nowhere", driveD / "结果" / "断.txt");
  fs::create_symlink("子", driveD / "结果" / "夹");
  write(driveD / "结果" / "\xB1\xED.xls", "gbk");  // 表.xls in GBK
  write(driveD / "结果" / "包.zip.~old", "an earlier archive set aside");

  for (int run = 0; run < 2; ++run) {  // the second time over the archive of the first
    // Four files go in: a.txt, 子/b.xls, the escaped name, and 子/链接.xls, which is packed as the
    // file it points to. Neither the archive nor its .~old companion is counted.
    EXPECT_EQ(zip.packFolder("D:\\结果", "D:\\结果\\包.zip"), 4);
  }
  auto entries = zip.verifiedEntries("D:\\结果\\包.zip");
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"%B1%ED.xls", "a.txt", "子/", "子/b.xls",
                                               "子/链接.xls", "空/"}));
  // Each link left out and each name changed leaves one remark; the link to a folder inside is
  // noted, not followed.
  const auto remarks = zip.contentsToPack("D:\\结果", "D:\\结果\\包.zip").remarks;
  std::vector<std::pair<Kind, std::string>> seen;
  for (const auto& remark : remarks) seen.emplace_back(remark.kind, remark.name);
  EXPECT_EQ(seen, (std::vector<std::pair<Kind, std::string>>{{Kind::NameEscaped, "%B1%ED.xls"},
                                                             {Kind::LinkLeavesFolder, "出去.txt"},
                                                             {Kind::LinkLeavesFolder, "外面夹"},
                                                             {Kind::LinkToFolder, "夹"},
                                                             {Kind::BrokenLink, "断.txt"}}));
}

// A valid UTF-8 sequence is kept whole; each byte of an invalid one becomes % and two uppercase
// hex digits.
TEST(EscapedUtf8Name, KeepsValidNamesAndEscapesEveryOtherByte) {
  struct Case {
    std::string name, escaped;
  };
  for (const Case& c : {Case{"电子货架表.xlsx", "电子货架表.xlsx"},
                        Case{"a\xB1\xED"
                             "b",
                             "a%B1%EDb"},
                        Case{"\xE8\xA1", "%E8%A1"},                       // cut off at the end
                        Case{"\xC0\xAF", "%C0%AF"},                       // overlong "/"
                        Case{"\xED\xA0\x80", "%ED%A0%80"},                // a surrogate
                        Case{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}}) {  // beyond 16 bits
    EXPECT_EQ(platform::escapedUtf8Name(c.name), c.escaped) << c.escaped;
  }
}

TEST_F(ZipArchiveTest, RefusesMissingTruncatedAndDamagedArchives) {
  zip.packFolder("D:\\结果", "D:\\包.zip");
  const std::string good = readFile(driveD / "包.zip");
  EXPECT_EQ(verifyError("D:\\包.zip"), 0);
  // 53 for a file that is not there; every damaged form below gives 75.
  EXPECT_EQ(verifyError("D:\\没有.zip"), 53);

  write(driveD / "截断.zip", good.substr(0, good.size() / 2));
  EXPECT_EQ(verifyError("D:\\截断.zip"), 75);

  // A flipped byte inside the packed data: the CRC no longer matches.
  std::string damaged = good;
  damaged[60] = static_cast<char>(damaged[60] ^ 0x55);
  write(driveD / "损坏.zip", damaged);
  EXPECT_EQ(verifyError("D:\\损坏.zip"), 75);

  // Bytes with no zip structure at all are refused like a damaged archive.
  write(driveD / "柜.zip", "MSCF not a zip");
  EXPECT_EQ(verifyError("D:\\柜.zip"), 75);

  // Names a strict reader refuses, or that unpack outside the folder they are unpacked into.
  auto renamed = [&good](const std::string& from, const std::string& to) {
    std::string bytes = good;
    for (auto at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
      bytes.replace(at, from.size(), to);
    }
    return bytes;
  };
  struct NameCase {
    std::string from, to, why;
  };
  for (const NameCase& c : {
           NameCase{"a.txt", "../ab", "../ab: 条目名称指向解压文件夹之外"},
           NameCase{"a.txt", "/a.tx", "/a.tx: 条目名称指向解压文件夹之外"},
           NameCase{"a.txt", "C:a.t", "C:a.t: 条目名称指向解压文件夹之外"},
           NameCase{"子/b.xls", "\xFF\xFE\xFD/b.xls",
                    "%FF%FE%FD/b.xls: 条目名称标记为 UTF-8 但不是有效的 UTF-8"},
       }) {
    write(driveD / "名.zip", renamed(c.from, c.to));
    try {
      zip.verifiedEntries("D:\\名.zip");
      ADD_FAILURE() << "accepted " << c.why;
    } catch (const platform::Error& failure) {
      // The description names the archive and gives the entry's reason in full-width parentheses;
      // invalid name bytes appear escaped.
      EXPECT_EQ(failure.description(), "压缩文件错误: D:\\名.zip（" + c.why + "）");
    }
  }

  // Sizes marked as kept in zip64 fields (4 GiB or more) are refused by name, not misread.
  std::string huge = good;
  // In a central directory record, offset 20 holds the 4-byte compressed size and offset 24 the
  // uncompressed size. Setting all 8 bytes to 0xFF marks both sizes as kept in zip64 fields.
  const std::size_t record = huge.find(std::string("PK\1\2", 4));  // a.txt's, the first
  huge.replace(record + 20, 8, std::string(8, '\xFF'));
  write(driveD / "大.zip", huge);
  try {
    zip.verifiedEntries("D:\\大.zip");
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& failure) {
    EXPECT_EQ(failure.description(), "压缩文件错误: D:\\大.zip（a.txt: 超过 4 GB 的条目无法校验）");
  }
}

// The disk fills while the archive is written: the error names the archive and the cause,
// an archive there before is kept, and no temporary file is left.
TEST_F(ZipArchiveTest, AFullDiskNamesTheArchiveAndLeavesTheOldOneAlone) {
  // Skipped where a file size limit cannot be imposed.
  if (const auto why = faults::FileSizeLimit::unavailable(); !why.empty()) GTEST_SKIP() << why;
  zip.packFolder("D:\\结果", "D:\\包.zip");
  const std::string before = readFile(driveD / "包.zip");
  // A fixed seed gives the same random bytes each run; they barely compress, so the archive must
  // pass the 4096-byte limit.
  std::mt19937 random(1);
  std::string noise(200000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  write(driveD / "结果" / "噪声.bin", noise);
  std::string description;
  {
    faults::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    try {
      zip.packFolder("D:\\结果", "D:\\包.zip");
    } catch (const platform::Error& failure) {
      EXPECT_EQ(failure.number(), 75);
      description = failure.description();
    }
  }
  // The description stays empty unless packFolder raised, so this also checks that it failed.
  EXPECT_EQ(description, "压缩文件错误: D:\\包.zip（写入失败：文件超过允许的大小）");
  EXPECT_EQ(readFile(driveD / "包.zip"), before);
  // Only the earlier archive and the source folder remain, so no partly written file was left
  // beside them.
  for (const auto& entry : fs::directory_iterator(driveD)) {
    EXPECT_TRUE(entry.path().filename() == "包.zip" || entry.path().filename() == "结果")
        << "left behind: " << entry.path();
  }
}

}  // namespace
