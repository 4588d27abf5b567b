#include "base/native_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/test_support.h"

namespace perfil {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// "Medições Área/Seção ñ.dxf" in UTF-8: names the ANSI code page of a
// Windows program would not carry through the narrow C calls.
const std::string kAccentedFolder = "Medi\xc3\xa7\xc3\xb5" "es \xc3\x81rea";
const std::string kAccentedFile = "Se\xc3\xa7\xc3\xa3o \xc3\xb1.dxf";

TEST(NativeFile, Utf8PathsRoundTripAndReachTheSameFile) {
  ScratchDir dir;
  const fs::path folder = dir.path() / PathFromUtf8(kAccentedFolder);
  ASSERT_TRUE(fs::create_directory(folder));
  const fs::path file = folder / PathFromUtf8(kAccentedFile);
  EXPECT_EQ(PathToUtf8(file.filename()), kAccentedFile);

  std::FILE* out = OpenFileStream(file, "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("abc\r\n", out);
  std::fclose(out);
  EXPECT_EQ(ReadBytes(file), "abc\r\n");  // binary: no line-end translation
  // The directory listing shows the name that was given.
  ASSERT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  EXPECT_EQ(PathToUtf8(fs::directory_iterator(folder)->path().filename()), kAccentedFile);
}

TEST(NativeFile, TemporaryBesideIsNewHiddenAndRenamedOverAnExistingTarget) {
  ScratchDir dir;
  const fs::path target = dir.path() / PathFromUtf8(kAccentedFile);
  WriteBytes(target, "old");
  fs::path first;
  fs::path second;
  std::FILE* a = CreateTemporaryBeside(target, first);
  std::FILE* b = CreateTemporaryBeside(target, second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), target.parent_path());
  EXPECT_EQ(PathToUtf8(first.filename()).rfind("." + kAccentedFile + ".", 0), 0u);
  std::fputs("new", a);
  ASSERT_TRUE(SyncToDisk(a));
  std::fclose(a);
  std::fclose(b);

  // The C library's rename refuses an existing target on Windows.
  std::error_code ec;
  ASSERT_TRUE(RenameOver(first, target, ec)) << ec.message();
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_FALSE(fs::exists(first));
  fs::remove(second);
}

TEST(NativeFile, ReadOnlyFileIsWriteProtectedAndAMissingOneIsNot) {
  ScratchDir dir;
  const fs::path file = dir.path() / "perfil.DXF";
  EXPECT_FALSE(IsWriteProtected(file));
  WriteBytes(file, "x");
  EXPECT_FALSE(IsWriteProtected(file));
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#ifndef _WIN32
  // Root may write whatever the mode says.
  if (::getuid() == 0) GTEST_SKIP() << "root ignores file permissions";
#endif
  EXPECT_TRUE(IsWriteProtected(file));
}

}  // namespace
}  // namespace perfil
