// The only file that sees the flag parser. Each command is a struct of flags and a function that
// runs it, in a file of its own, and a `Declare...` function here.

#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "cli/collect_command.h"
#include "cli/export_command.h"
#include "cli/script_command.h"
#include "cli/version_command.h"

namespace cli {
namespace {

/// What the command line asks for.
struct Invocation {
  // One set for the program and its commands, so "--quiet export" and "export --quiet" write the
  // same field.
  CommonFlags common;
  /// The command's name.
  std::string work;
  // Stays empty until a command or "--version" is parsed, which is how `ParseAndRun` notices that
  // neither was given.
  Command command;
};

/// The words that a switch takes after "=", in any letter case. A bare switch is on.
constexpr std::string_view kSwitchWords[] = {"true", "false", "yes", "no", "on", "off", "1", "0"};

/// Refuses any other value of a switch, which the parser would read as a number or else abort on.
const CLI::Validator& SwitchWord() {
  // Built on the first call and shared by the switches.
  static const CLI::Validator validator(
      [](const std::string& text) -> std::string {
        std::string word = text;
        // The parameter is an unsigned char because `std::tolower` is undefined for negative
        // values, which a plain char can hold.
        std::ranges::transform(word, word.begin(), [](unsigned char c) { return std::tolower(c); });
        // An empty answer tells the parser that the word is accepted; any other text becomes the
        // error message.
        if (std::ranges::find(kSwitchWords, word) != std::end(kSwitchWords)) return {};
        return "expected true or false, not \"" + text + '"';
      },
      "");
  return validator;
}

/// Adds an option whose value `parse` reads, or refuses by answering nothing.
template <class Value, class Parse>
CLI::Option* AddParsedOption(CLI::App& command, const std::string& name, const std::string& form,
                             std::optional<Value>& value, Parse parse) {
  // Runs during parsing, long after this function has returned. The name, form and parser are
  // therefore copied, while `value` is held by reference and must live until parsing ends.
  const auto read = [name, form, parse, &value](const std::string& text) {
    value = parse(text);
    // `ParseAndRun` catches this as a parse error and reports wrong usage.
    if (!value) throw CLI::ValidationError(name, "expected " + form + ", not \"" + text + '"');
  };
  return command.add_option_function<std::string>(name, read)->type_name(form);
}

/// A count of workers: digits alone, from 1 on.
std::optional<unsigned> ParseJobs(std::string_view text) {
  unsigned count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // Reads the first character only when there is one.
  const bool digits = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
  // The whole text must be consumed: "4" gives 4, while "4x" stops before the x and is refused. So
  // are "0" and a number too large for the type.
  if (!digits || error != std::errc() || end != text.data() + text.size() || count == 0) {
    return std::nullopt;
  }
  return count;
}

// Called for the program and again for each command, always with the same `flags`, so that these
// options are accepted before and after the command's name.
void DeclareCommonFlags(CLI::App& app, CommonFlags& flags) {
  app.add_option("--app-folder", flags.appFolder,
                 "The folder with the .config files (default: the program's own)")
      ->check(CLI::ExistingDirectory.description(""))
      ->type_name("DIR");
  app.add_flag("--quiet", flags.quiet, "Show neither progress nor warnings")->check(SwitchWord());
  // The parser gives the program a help flag and its commands inherit it, so the pointer is set
  // for both.
  app.get_help_ptr()->check(SwitchWord());
  AddParsedOption(app, "--jobs", "N", flags.jobs, ParseJobs)
      ->description("How many threads draw and encode (default: $BROADSHEET_JOBS, or one a core)");
}

/// Adds a command, which runs with the flags that are given back for the caller to declare.
template <class Flags>
std::pair<CLI::App&, Flags&> AddCommand(CLI::App& app, Invocation& invocation,
                                        const std::string& name, const std::string& description,
                                        ExitStatus (*run)(const CommandSession&, const Flags&)) {
  // Shared ownership keeps the flags alive in the callback and in the stored command after this
  // function returns, so the reference handed back stays valid.
  const auto flags = std::make_shared<Flags>();
  CLI::App& command = *app.add_subcommand(name, description);
  // Only records what to run. The work itself starts after the whole command line has been
  // accepted.
  command.callback([&invocation, flags, run, name] {
    invocation.work = name;
    invocation.command = [flags, run](const CommandSession& session) {
      return run(session, *flags);
    };
  });
  DeclareCommonFlags(command, invocation.common);
  return {command, *flags};
}

// Builds the form shown in the help and in errors from the words themselves, such as
// "pdf|png|jpeg|auto". Letter case counts here, unlike in a switch: "PDF" is refused.
template <class Choice>
CLI::Option* AddChoice(CLI::App& command, const std::string& name, std::optional<Choice>& choice,
                       const std::vector<std::pair<std::string, Choice>>& words) {
  std::string form;
  for (const auto& row : words) form += (form.empty() ? "" : "|") + row.first;
  // Copies `words`, since the caller's list is gone by the time the parser calls this.
  return AddParsedOption(command, name, form, choice, [words](const std::string& text) {
    const auto found = std::ranges::find(words, text, &std::pair<std::string, Choice>::first);
    return found == words.end() ? std::nullopt : std::optional(found->second);
  });
}

/// Adds a flag that leaves `value` empty when it is not given. "--flag=false" turns it off.
void AddSwitch(CLI::App& command, const std::string& name, std::optional<bool>& value,
               const std::string& description) {
  // A bare flag counts as 1 and turns the value on. "--flatten=false" arrives as a count that is
  // not above 0 and stores false, which differs from the empty value of an absent flag.
  command
      .add_flag_function(
          name, [&value](std::int64_t count) { value = count > 0; }, description)
      ->check(SwitchWord());
}

void DeclareExport(CLI::App& app, Invocation& invocation) {
  using Format = ExportFormatChoice;
  using Quality = ExportQualityChoice;
  // Both names are references, so the options below write straight into the flags that `RunExport`
  // later receives.
  const auto [command, flags] =
      AddCommand(app, invocation, "export", "Export a document as an article", RunExport);
  command.footer("A flag that is not given keeps the preference that the document has stored.");

  command.add_option("document", flags.document, "The .lecd file")->required()->type_name("FILE");
  command.add_option("-o,--output", flags.output, "The .article file to write")
      ->required()
      ->type_name("FILE");
  AddChoice(command, "--format", flags.format,
            {{"pdf", Format::kPdf},
             {"png", Format::kPng},
             {"jpeg", Format::kJpeg},
             {"auto", Format::kAutomatic}})
      ->description("What the pages become; auto chooses PNG or JPEG for each");
  AddParsedOption(command, "--size", "WxH", flags.size, ParseArticleSize)
      ->description("The article's size in pixels; 0 follows the first page");
  AddChoice(command, "--quality", flags.quality,
            {{"min", Quality::kMinimum},
             {"low", Quality::kLow},
             {"medium", Quality::kMedium},
             {"high", Quality::kHigh},
             {"max", Quality::kMaximum}})
      ->description("The quality of JPEG images");
  command.add_option("--layout", flags.layout, "Export this layout alone")->type_name("NAME");
  AddSwitch(command, "--smooth-scrolling", flags.smoothScrolling,
            "The article is one long page that scrolls freely");
  AddSwitch(command, "--flatten", flags.flatten, "Readers turn the pages sideways instead of down");
}

void DeclareScript(CLI::App& app, Invocation& invocation) {
  const auto [command, flags] = AddCommand(
      app, invocation, "script", "Run a script: pairs, publications, images, queries", RunScript);
  command.footer(ScriptHelp);
  command.add_option("script", flags.script, "The .json file of calls")
      ->required()
      ->type_name("FILE");
  // Bound to a plain bool, so "--save=false" and no flag at all mean the same, unlike with
  // `AddSwitch`.
  command.add_flag("--save", flags.save, "Write changed documents back if every call succeeds")
      ->check(SwitchWord());
}

void DeclareCollect(CLI::App& app, Invocation& invocation) {
  const auto [command, flags] =
      AddCommand(app, invocation, "collect", "Copy documents and the files they use into a folder",
                 RunCollect);
  // Being a vector, it takes one path or more; `required` refuses an empty list.
  command.add_option("documents", flags.documents, "The .lecd files; several make a book")
      ->required()
      ->type_name("FILE");
  command.add_option("-o,--output", flags.folder, "The folder to fill")
      ->required()
      ->type_name("FOLDER");
  command.add_flag("--no-relink", flags.noRelink, "Do not point the documents at the copied files")
      ->check(SwitchWord());
  command.add_flag("--yes", flags.yes, "Go on past a warning without asking")->check(SwitchWord());
}

// Makes a console of its own because usage errors are found before `RunInSession` is called.
ExitStatus WrongUsage(const std::string& problem) {
  Console().Error(problem + " (see broadsheet --help)");
  return ExitStatus::kUsage;
}

/// The flag of the first argument that ends in "=", which the parser would take for a bare switch.
std::optional<std::string> FindEmptyValue(int argc, const char* const* argv) {
  // Starts at 1 to pass over the program's name.
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    // Whatever follows a bare "--" is positional, so a file name there may end in "=".
    if (argument == "--") break;
    if (argument.starts_with("--") && argument.ends_with('=')) {
      // Drops the last character: "--quiet=" is reported as "--quiet".
      return std::string(argument.substr(0, argument.size() - 1));
    }
  }
  return std::nullopt;
}

ExitStatus ParseAndRun(int argc, const char* const* argv) {
  Invocation invocation;
  CLI::App app("Turns Lectern documents into interactive articles.", "broadsheet");
  // No command is allowed at this stage so that "--version" can stand alone; the test after
  // parsing catches a line with neither.
  app.require_subcommand(0, 1);
  app.add_flag_callback(
         "--version", [&] { invocation.command = PrintVersion; }, "Print the version")
      ->check(SwitchWord());
  DeclareCommonFlags(app, invocation.common);
  DeclareExport(app, invocation);
  DeclareScript(app, invocation);
  DeclareCollect(app, invocation);

  // Has to come before the parse, which would accept "--quiet=" as if it were "--quiet".
  if (const std::optional<std::string> flag = FindEmptyValue(argc, argv)) {
    return WrongUsage(*flag + ": expected a value after \"=\"");
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    // Prints the help text. `CLI::Success` derives from `CLI::ParseError`, so its handler must
    // stay first, or a request for help would be reported as wrong usage.
    app.exit(help);
    return ExitStatus::kDone;
  } catch (const CLI::ParseError& error) {
    return WrongUsage(error.what());
  }
  if (!invocation.command) return WrongUsage("A command is required");
  // Outside the `try`, so that only parsing errors are turned into usage messages.
  return RunInSession(invocation.common, invocation.work, invocation.command);
}

}  // namespace

int Run(int argc, const char* const* argv) { return static_cast<int>(ParseAndRun(argc, argv)); }

}  // namespace cli
