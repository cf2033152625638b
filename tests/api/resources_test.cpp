#include "api/resources/resources.h"

#include <gmock/gmock.h>

#include <set>
#include <sstream>

#include "host/error_utils.h"
#include "shared/error_codes.h"
#include "shared/export_warnings.h"
#include "support/host_test.h"
#include "support/project_paths.h"

namespace brod {
namespace {

using Resources = test::HostTest;

TEST_F(Resources, TheHostCanCreateEveryImplementation) {
  std::set<ImplementationID> created;
  for (const ClassResource& resource : ClassTable()) {
    const InterfacePtr<ITWUnknown> object = host::ObjectModel().CreateObject(resource.id);
    ASSERT_TRUE(object);
    for (const InterfaceBinding& binding : resource.interfaces) {
      if (object->QueryInterface(binding.interface)) created.insert(binding.implementation);
    }
  }
  for (const ImplementationFactory& factory : FactoryList()) {
    EXPECT_TRUE(created.contains(factory.id)) << std::hex << static_cast<int>(factory.id);
  }
}

TEST_F(Resources, EveryCodeHasATextAndTheDocumentationQuotesIt) {
  const std::string documentation = Read(test::SourceFolder() / u"docs/error-codes.md");
  std::istringstream header(Read(test::SourceFolder() / u"src/shared/error_codes.h"));
  std::size_t codes = 0;
  for (std::string line; std::getline(header, line);) {
    const std::size_t number = line.find("0x");
    if (number == std::string::npos) continue;
    ++codes;
    const ErrorCode code{std::stoi(line.substr(number), nullptr, 16)};
    const std::string text = ToUtf8(ErrorUtils::TWGetErrorString(code));
    EXPECT_FALSE(text.empty()) << line;
    EXPECT_NE(documentation.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(codes, ErrorTextTable().size());
  EXPECT_EQ(ErrorUtils::TWGetErrorString(ErrorCode{0x31901}), u"");
}

TEST_F(Resources, TheSessionKeepsEachWarningOnce) {
  for (const ErrorCode warning : {kEmptyStateWarning, kFontMissingWarning, kEmptyStateWarning}) {
    AddExportWarning(warning);
  }
  EXPECT_THAT(GetExportWarnings(), testing::ElementsAre(kEmptyStateWarning, kFontMissingWarning));
  ClearExportWarnings();
  EXPECT_THAT(GetExportWarnings(), testing::IsEmpty());
}

}  // namespace
}  // namespace brod
