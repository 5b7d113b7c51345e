// F1 opens the help page beside data.bin wherever data.bin was found, through xdg-open; when the page is
// missing or nothing can open it, the editor says so on its screen. A stand-in xdg-open on PATH records what
// it was asked to open.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/settings.h"
#include "editor_fixture.h"
#include "media/testing.h"

namespace {

namespace fs = std::filesystem;

class HelpPageTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    root_ = folder_.Path();
    for (const char* sub : {"cwd", "installed", "bin"}) fs::create_directories(root_ / sub);
    std::ofstream(root_ / "installed" / "data.bin") << "x";
    previous_ = fs::current_path();
    fs::current_path(root_ / "cwd");  // a working folder without data.bin, as for an installed game
    const char* path = std::getenv("PATH");
    path_ = path != nullptr ? path : "";
    setenv("PATH", (root_ / "bin").c_str(), 1);
    SetInstalledDataFolder((root_ / "installed").c_str());
    ASSERT_TRUE(LocateDataArchive("data.bin"));
  }
  void TearDown() override {
    SetInstalledDataFolder(nullptr);
    fs::current_path(previous_);
    setenv("PATH", path_.c_str(), 1);
    EditorTest::TearDown();
  }
  // An xdg-open that writes its argument to "asked" and exits with the given status.
  void FakeXdgOpen(int status) {
    const fs::path script = root_ / "bin" / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (root_ / "asked").string() << "'\nexit "
                          << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  std::string Asked() {
    std::ifstream in(root_ / "asked");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path root_, previous_;
  std::string path_;
};

TEST_F(HelpPageTest, OpensThePageBesideDataBinOrSaysWhy) {
  struct Case {
    const char* what;
    bool pageThere;
    int xdgStatus;  // -1: no xdg-open at all
    bool asked;
    const char16_t* notice;  // the start of the notice, nullptr for none
  };
  const Case cases[] = {
      {"page there, browser opens it", true, 0, true, nullptr},
      {"page there, nothing opens it", true, 3, true, u"ヘルプを開けるブラウザがありません。"},
      {"page there, no xdg-open", true, -1, false, u"ヘルプを開けるブラウザがありません。"},
      {"page missing", false, 0, false, u"ヘルプが見つかりません"},
  };
  const std::string page = (root_ / "installed" / "editor-help.html").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(root_ / "asked");
    fs::remove(root_ / "bin" / "xdg-open");
    fs::remove(page);
    Editor.Notice.clear();
    if (c.pageThere) std::ofstream(page) << "<html></html>";
    if (c.xdgStatus >= 0) FakeXdgOpen(c.xdgStatus);
    OpenEditorHelp();
    EXPECT_EQ(Asked(), c.asked ? "file://" + page + "\n" : "");
    if (c.notice == nullptr) {
      EXPECT_TRUE(Editor.Notice.empty());
    } else {
      EXPECT_EQ(Editor.Notice.rfind(c.notice, 0), 0u);
    }
    if (c.pageThere && c.notice != nullptr) {
      EXPECT_NE(Editor.Notice.find(Utf8ToUtf16(page.c_str())), std::u16string::npos) << "says where the page is";
    }
  }
}

// In English F1 opens the English page where it is installed, and the Japanese one where it is not.
TEST_F(HelpPageTest, EnglishOpensTheEnglishPageWhereItIsInstalled) {
  const std::string japanese = (root_ / "installed" / "editor-help.html").string();
  const std::string english = (root_ / "installed" / "editor-help-en.html").string();
  std::ofstream(japanese) << "<html></html>";
  FakeXdgOpen(0);
  const int before = Language;
  Language = LanguageEnglish;
  OpenEditorHelp();
  EXPECT_EQ(Asked(), "file://" + japanese + "\n");
  fs::remove(root_ / "asked");
  std::ofstream(english) << "<html></html>";
  OpenEditorHelp();
  EXPECT_EQ(Asked(), "file://" + english + "\n");
  fs::remove(root_ / "asked");
  Language = LanguageJapanese;
  OpenEditorHelp();
  EXPECT_EQ(Asked(), "file://" + japanese + "\n");
  Language = before;
}

}  // namespace
