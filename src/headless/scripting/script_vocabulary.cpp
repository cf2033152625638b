#include "headless/scripting/script_vocabulary.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>

#include "headless/session/plug_in_list.h"

namespace headless {
namespace {

constexpr std::size_t kCodeLength = 4;

std::optional<ScriptID> ParseCode(std::string_view word) {
  const auto isPrintable = [](char letter) { return letter >= ' ' && letter <= '~'; };
  if (word.size() != kCodeLength || !std::ranges::all_of(word, isPrintable)) return std::nullopt;
  std::uint32_t id = 0;
  for (const char letter : word) id = id << CHAR_BIT | static_cast<std::uint32_t>(letter);
  return ScriptID{id};
}

template <class Resource>
const Resource* FindByWord(const std::vector<Resource>& resources, std::string_view word) {
  const auto found = std::ranges::find_if(resources, [word](const Resource& resource) {
    return resource.name == word || resource.id == ParseCode(word);
  });
  return found == resources.end() ? nullptr : &*found;
}

std::vector<const ScriptProviderResource*> LoadedProviders() {
  std::vector<const ScriptProviderResource*> providers;
  for (const IPlugIn* plugIn : host::Service<PlugInList>().All()) {
    for (const auto& provider : plugIn->Resources().scriptNames) providers.push_back(&provider);
  }
  return providers;
}

std::string Label(const auto& resource) {
  return fmt::format("{} \"{}\"", resource.name, CodeText(resource.id));
}

std::string DescribeMembers(const std::vector<ScriptMemberResource>& members) {
  std::string text;
  for (const ScriptMemberResource& member : members) {
    text += "  " + Label(member);
    if (member.target == ScriptTarget::kDocument) text += ", with a document as its target";
    if (member.target == ScriptTarget::kPageItem) text += ", with a page item as its target";
    text += fmt::format("\n    {}\n", member.description);
    for (const ScriptParameterResource& parameter : member.parameters) {
      text += fmt::format("      {:<27} {}{}\n", Label(parameter),
                          parameter.optional ? "optional: " : "", parameter.description);
    }
  }
  return text;
}

std::string DescribeEnumerations(const std::vector<ScriptEnumerationResource>& enumerations) {
  std::string text;
  for (const auto& [description, enumerators] : enumerations) {
    text += fmt::format("  {}\n", description);
    for (const auto& enumerator : enumerators) text += fmt::format("      {}\n", Label(enumerator));
  }
  return text;
}

}  // namespace

std::string CodeText(ScriptID id) {
  std::string text;
  for (std::size_t at = kCodeLength; at-- > 0;) {
    text += static_cast<char>(static_cast<std::uint32_t>(id) >> (at * CHAR_BIT));
  }
  return text;
}

std::optional<ScriptMember> FindMember(MemberKind kind, std::string_view word) {
  for (const ScriptProviderResource* provider : LoadedProviders()) {
    const auto& members = kind == MemberKind::kMethod ? provider->methods : provider->properties;
    if (const auto* member = FindByWord(members, word)) {
      return ScriptMember{provider->provider, *member};
    }
  }
  return std::nullopt;
}

std::optional<ScriptID> FindParameter(const ScriptMemberResource& method, std::string_view word) {
  const auto* parameter = FindByWord(method.parameters, word);
  return parameter ? std::optional(parameter->id) : std::nullopt;
}

std::optional<ScriptID> FindEnumerator(std::string_view word) {
  for (const ScriptProviderResource* provider : LoadedProviders()) {
    for (const ScriptEnumerationResource& enumeration : provider->enumerations) {
      if (const auto* enumerator = FindByWord(enumeration.enumerators, word)) return enumerator->id;
    }
  }
  return ParseCode(word);
}

std::string DescribeScriptNames(std::span<const ScriptProviderResource> providers) {
  std::string methods;
  std::string properties;
  std::string enumerations;
  for (const ScriptProviderResource& provider : providers) {
    methods += DescribeMembers(provider.methods);
    properties += DescribeMembers(provider.properties);
    enumerations += DescribeEnumerations(provider.enumerations);
  }
  return fmt::format("Methods:\n{}\nProperties:\n{}\nEnumerations:\n{}", methods, properties,
                     enumerations);
}

}  // namespace headless
