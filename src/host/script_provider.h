#pragma once

#include "host/error_code.h"
#include "host/script_data.h"
#include "host/unknown.h"

/// One call of a script: of a method, or to read or write a property.
class IScriptRequestData : Pinned {
 public:
  /// The page item or the root of the document that the call is aimed at; none for the application.
  virtual UIDRef GetTarget() const = 0;
  /// Where the call's relative paths start.
  virtual const ScriptContext& GetRequestContext() const = 0;

  /// Null when the request does not carry the parameter.
  virtual const ScriptData* ExtractParameter(ScriptID parameter) const = 0;
  /// What a property is to become; null when it is being read.
  virtual const ScriptData* GetValueToSet() const = 0;
  /// Hands the script the call's return value.
  virtual void AppendResult(ScriptData result) = 0;

  // These make the host's error message name the parameter, and answer the code to return.
  virtual ErrorCode ReportMissingParameter(ScriptID parameter) = 0;
  virtual ErrorCode ReportParameterError(ScriptID parameter,
                                         ErrorCode code = kInvalidScriptParameter) = 0;

  /// Null also for a parameter of another kind.
  template <class Kind>
  const Kind* ExtractAs(ScriptID parameter) const {
    const ScriptData* value = ExtractParameter(parameter);
    return value ? value->As<Kind>() : nullptr;
  }

 protected:
  ~IScriptRequestData() = default;
};

/// Answers the methods and properties that the script names give to its class; see script_names.h.
/// The host does not check the target.
class IScriptProvider : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40C00};

  /// Answers through `request`. A failure's code becomes the script's error, which names the
  /// parameter that was reported.
  virtual ErrorCode HandleMethod(ScriptID method, IScriptRequestData& request) = 0;
  virtual ErrorCode AccessProperty(ScriptID property, IScriptRequestData& request) = 0;
};

/// The base of a script provider. It answers `kScriptMethodNotSupported` to everything.
class CScriptProvider : public CTWUnknown<IScriptProvider> {
 public:
  using CTWUnknown::CTWUnknown;

  ErrorCode HandleMethod(ScriptID method, IScriptRequestData& request) override;
  ErrorCode AccessProperty(ScriptID property, IScriptRequestData& request) override;
};

inline constexpr ScriptID kLabelKeyParameter = MakeScriptID("with");
inline constexpr ScriptID kLabelValueParameter = MakeScriptID("to  ");

/// The base of a provider that stands for objects of a document.
class RepresentScriptProvider : public CScriptProvider {
 public:
  using CScriptProvider::CScriptProvider;

 protected:
  // Both answer `kFailure` for a target that cannot have labels.

  /// Reads or writes the target's default label.
  static ErrorCode AccessLabel(IScriptRequestData& request);
  /// Stores the text `kLabelValueParameter` under the key `kLabelKeyParameter`.
  static ErrorCode InsertLabel(IScriptRequestData& request);
};
