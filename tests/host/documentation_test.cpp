#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/project_paths.h"

// The pages that map the code name its files and functions; these tests keep the names true while
// the code moves.

namespace {

namespace fs = std::filesystem;

fs::path Top() { return fs::path(test::SourceFolder().Native()); }

std::string ReadText(const fs::path& file) {
  std::ifstream stream(file);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

/// What stands between backticks, in order.
std::vector<std::string> Quoted(const std::string& text) {
  static const std::regex kQuote("`([^`\n]+)`");
  std::vector<std::string> names;
  for (std::sregex_iterator match(text.begin(), text.end(), kQuote), end; match != end; ++match) {
    names.push_back((*match)[1]);
  }
  return names;
}

/// A file, or a folder of at least two levels, such as "headless/ui/alerts.h" or
/// "tests/end_to_end/".
bool IsSourcePath(const std::string& name) {
  static const std::regex kFile(R"([a-z_]+(/[a-z_0-9]+)*/[a-z_0-9]+\.(h|cpp))");
  static const std::regex kFolder(R"([a-z_]+(/[a-z_0-9]+)+/)");
  return std::regex_match(name, kFile) || std::regex_match(name, kFolder);
}

bool IsIdentifier(const std::string& name) {
  static const std::regex kName(R"([A-Za-z_]\w*(::~?[A-Za-z_]\w*)*)");
  return std::regex_match(name, kName);
}

/// Paths are below `src/`, or else below the top of the tree.
fs::path Locate(const std::string& name) {
  const fs::path inSources = Top() / "src" / name;
  return fs::exists(inSources) ? inSources : Top() / name;
}

/// The text from the heading `title` to the next heading of its level.
std::string Section(const std::string& page, const std::string& title) {
  const std::size_t start = page.find("\n## " + title + "\n");
  if (start == std::string::npos) return {};
  return page.substr(start, page.find("\n## ", start + 1) - start);
}

TEST(Documentation, TheSeamListsEveryInterfaceOfTheHostFolder) {
  const std::string seam = ReadText(Top() / "docs/seam.md");
  const std::regex declaration(
      R"(class (\w+) : (public )?[\w:]+ \{\n public:\n  static constexpr InterfaceID kIID)");
  int interfaces = 0;
  for (const auto& entry : fs::directory_iterator(Top() / "src/host")) {
    if (entry.path().extension() != ".h") continue;
    const std::string header = ReadText(entry.path());
    for (std::sregex_iterator match(header.begin(), header.end(), declaration), end; match != end;
         ++match) {
      ++interfaces;
      const std::string name = (*match)[1];
      const bool listed = seam.find("`" + name + "`") != std::string::npos ||
                          seam.find("::" + name + "`") != std::string::npos;
      EXPECT_TRUE(listed) << name << " of " << entry.path().filename();
    }
  }
  EXPECT_GT(interfaces, 50);
}

/// The host interfaces that the headless session attaches as its services.
std::set<std::string> SessionServices() {
  static const std::regex kAttach(R"(Attach<(\w+)>)");
  std::set<std::string> attached;
  for (const char* file : {"services.cpp", "application.cpp"}) {
    const std::string source = ReadText(Top() / "src/headless/session" / file);
    for (std::sregex_iterator match(source.begin(), source.end(), kAttach), end; match != end;
         ++match) {
      attached.insert((*match)[1]);
    }
  }
  static const std::regex kClass(R"(class (\w+) final : public CTWUnknown<(\w+)>)");
  std::set<std::string> services;
  for (const auto& entry : fs::recursive_directory_iterator(Top() / "src/headless")) {
    if (entry.path().extension() != ".h") continue;
    const std::string header = ReadText(entry.path());
    for (std::sregex_iterator match(header.begin(), header.end(), kClass), end; match != end;
         ++match) {
      if (attached.contains((*match)[1])) services.insert((*match)[2]);
    }
  }
  return services;
}

TEST(Documentation, TheSeamSaysWhereEachHostInterfaceThatIsNoServiceIsReached) {
  const std::string seam = ReadText(Top() / "docs/seam.md");
  const std::string supplied = Section(seam, "What a host supplies");
  const std::set<std::string> services = SessionServices();
  ASSERT_GT(services.size(), 20U);
  // The rows of the tables of interfaces that a host implements and that have an ID.
  static const std::regex kHostRow(R"(\n\| `(\w+)` \| [\w.]+ \| host)");
  int others = 0;
  for (std::sregex_iterator match(seam.begin(), seam.end(), kHostRow), end; match != end; ++match) {
    const std::string name = (*match)[1];
    if (services.contains(name)) continue;
    ++others;
    EXPECT_NE(supplied.find("`" + name + "`"), std::string::npos) << name;
  }
  EXPECT_GT(others, 3);
}

TEST(Documentation, NamesOnlyFilesAndFoldersThatExist) {
  for (const char* page : {"docs/seam.md", "docs/architecture.md"}) {
    for (const std::string& name : Quoted(ReadText(Top() / page))) {
      if (!IsSourcePath(name)) continue;
      EXPECT_TRUE(fs::exists(Locate(name))) << page << ": " << name;
    }
  }
}

/// The steps of a list, each with its lines joined.
std::vector<std::string> ListItems(const std::string& text) {
  static const std::regex kItemStart(R"(\s*(\d+\.|-) .*)");
  std::vector<std::string> items;
  std::istringstream lines(text);
  bool inItem = false;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, kItemStart)) {
      items.push_back(line);
      inItem = true;
    } else if (line.empty() || line.front() != ' ') {
      inItem = false;
    } else if (inItem) {
      items.back() += line;
    }
  }
  return items;
}

TEST(Documentation, EachStepOfARoadNamesWhatItsFileHas) {
  const std::string roads = Section(ReadText(Top() / "docs/architecture.md"), "The main roads");
  ASSERT_FALSE(roads.empty());
  int files = 0;
  for (const std::string& step : ListItems(roads)) {
    // A name belongs to the file that comes before it in its step.
    std::string file;
    for (const std::string& name : Quoted(step)) {
      if (IsSourcePath(name)) {
        file = ReadText(Locate(name));
        ++files;
      } else if (!file.empty() && IsIdentifier(name)) {
        const std::size_t colon = name.rfind(':');
        const std::string last = colon == std::string::npos ? name : name.substr(colon + 1);
        EXPECT_NE(file.find(last), std::string::npos) << name << " in: " << step;
      }
    }
  }
  EXPECT_GE(files, 25);
}

}  // namespace
