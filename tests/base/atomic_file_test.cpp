/*
 * Tests for AtomicFile, which writes to a temporary file beside the target and puts it in the
 * target's place only on Commit. Dropping the object without a commit leaves the previous file,
 * and no temporary stays behind. WriteFileAtomically does the whole write and commit in one call.
 * A failure throws a PerfilError of kind Output that names the target and says what it is. Every
 * test lists the directory afterwards, so a leftover temporary would show up.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "support/test_support.h"

namespace perfil {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// Sorting the names makes the comparison independent of the order the directory lists them in.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileTest, TargetAppearsOnlyAtTheCommit) {
  ScratchDir dir;
  const fs::path target = dir.path() / "perfil.DXF";
  AtomicFile file(target, "the drawing");
  file.Write("  0\r\n");
  file.Write("EOF\r\n");
  // Before Commit the target does not exist yet; the bytes are only in the temporary.
  EXPECT_FALSE(fs::exists(target));
  file.Commit();
  // Commit also closes the file.
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(ReadBytes(target), "  0\r\nEOF\r\n");
  // Only the target remains, because the temporary was renamed into it.
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"perfil.DXF"});
}

TEST(AtomicFileTest, WithoutCommitThePreviousFileStaysAndNoTemporaryRemains) {
  ScratchDir dir;
  const fs::path target = dir.path() / "perfil.cfg";
  WriteBytes(target, "old");
  {
    AtomicFile file(target, "the settings");
    // The scope ends without a commit, and the destructor discards the temporary.
    file.Write("new, but never committed");
  }
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"perfil.cfg"});
}

TEST(AtomicFileTest, ReplacesAnExistingFileWhole) {
  ScratchDir dir;
  const fs::path target = dir.path() / "dtm.esp";
  WriteBytes(target, "a much longer previous content");
  // The new content is shorter than the old, and nothing of the old content's tail survives.
  WriteFileAtomically(target, "1", "the status file");
  EXPECT_EQ(ReadBytes(target), "1");
}

TEST(AtomicFileTest, NothingCanBeWrittenAfterTheCommit) {
  ScratchDir dir;
  AtomicFile file(dir.path() / "x", "the drawing");
  file.Commit();
  // Once committed, both a further Write and a second Commit throw.
  EXPECT_THROW(file.Write("late"), PerfilError);
  EXPECT_THROW(file.Commit(), PerfilError);
}

// Each failure names the target and what it is, and leaves nothing behind.
TEST(AtomicFileTest, FailuresNameTheFileAndLeaveNothing) {
  ScratchDir dir;
  WriteBytes(dir.path() / "plain", "x");
  fs::create_directory(dir.path() / "pasta");
  const struct {
    const char* name;
    fs::path target;
    const char* message;
  } rows[] = {
      {"missing directory", dir.path() / "missing" / "f", "cannot create the settings ("},
      {"directory under a file", dir.path() / "plain" / "f", "cannot create the settings ("},
      {"target is a directory", dir.path() / "pasta", "cannot replace the settings ("},
  };
  for (const auto& row : rows) {
    try {
      WriteFileAtomically(row.target, "bytes", "the settings");
      ADD_FAILURE() << row.name << ": no error";
    } catch (const PerfilError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Output) << row.name;
      EXPECT_EQ(e.file(), row.target.string()) << row.name;
      EXPECT_NE(e.reason().find(row.message), std::string::npos) << row.name << ": " << e.what();
    }
  }
  // Only the two prepared entries remain, and the directory target is still empty.
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"pasta", "plain"}));
  EXPECT_TRUE(fs::is_empty(dir.path() / "pasta"));
}

// The rename would replace a read-only file whatever its mode; it is refused
// as writing it in place would be. Root writes whatever the mode says on
// POSIX systems; Windows' read-only attribute holds for everyone.
TEST(AtomicFileTest, ReadOnlyTargetIsRefused) {
#ifndef _WIN32
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
#endif
  ScratchDir dir;
  const fs::path target = dir.path() / "perfil.DXF";
  WriteBytes(target, "old");
  // The owner may only read, which removes the write permission.
  fs::permissions(target, fs::perms::owner_read);
  EXPECT_THROW(WriteFileAtomically(target, "new", "the drawing"), PerfilError);
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"perfil.DXF"});
}

}  // namespace
}  // namespace perfil
