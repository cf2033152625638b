/*
 * Finds the setup providers, chooses the work folder, and passes document and page events on to
 * the providers. CollectSetupProviders must come first, since the other functions go through the
 * list that it fills. The document events also carry the context's current orientation, which must
 * be set before them.
 */
#include "export/driver/provider_calls.h"

#include "shared/error_codes.h"
#include "shared/zip_utilities.h"

namespace brod {
namespace {

using PageCall = decltype(&IBroadsheetSetupProvider::OpenPage);

ErrorCode NotifyOfPage(const ArticleExportContext& context, PageCall call, UIDRef page,
                       int pageIndex, BaseOverlayCreator& builder) {
  return CallSetupProviders(context.setupProviders, [&](IBroadsheetSetupProvider& provider) {
    // Ties the builder to the provider being called, for the length of that call.
    const CurrentProviderScope current(&builder, provider);
    return (provider.*call)(*page.database, page, pageIndex, &builder);
  });
}

/// The export has made its own work folder by now, and the options name it.
ErrorCode ChooseWorkFolder(ArticleExportContext& context, const LXFile& requested) {
  if (requested.IsFolder()) {
    context.workFolder = requested;
    return kSuccess;
  }
  // The context holds the temporary folder and not only its path, so the folder outlasts this
  // call.
  context.tempFolder = MakeUniqueTempFolder();
  context.workFolder = context.tempFolder.Path();
  return context.tempFolder ? kSuccess : kCannotWriteFileErr;
}

}  // namespace

ErrorCode CollectSetupProviders(ArticleExportContext& context,
                                const ArticleExportOptions& options) {
  // A second call starts afresh instead of listing each provider twice.
  context.setupProviders.clear();
  for (const auto& object : host::ServiceRegistry().GetServiceObjects(kSetupProviderService)) {
    auto provider = GetSetupProviderInterface(object.get());
    // A service object without the provider interface is passed over.
    if (!provider) continue;
    // Only providers with this interface get the options now; NotifyBeginDocument later hands the
    // request's options to the providers in general.
    if (const auto data = Query<IQLM_InternalSetupProviderData>(provider)) data->Set(options);
    // Read before the provider is moved into the list.
    context.providerPluginIDs.insert(host::ObjectModel().GetPluginID(*provider));
    context.setupProviders.push_back(std::move(provider));
  }
  return ChooseWorkFolder(context, options.LocationForGeneratedAssets);
}

ErrorCode NotifyBeginDocument(const ArticleExportContext& context, IDocument& document) {
  return CallSetupProviders(context.setupProviders, &IBroadsheetSetupProvider::BeginDocument,
                            document, context.currentOrientation, context.request->options);
}

ErrorCode NotifyEndDocument(const ArticleExportContext& context, IDocument& document) {
  return CallSetupProviders(context.setupProviders, &IBroadsheetSetupProvider::EndDocument,
                            document, context.currentOrientation);
}

ErrorCode NotifyBeginSpread(const ArticleExportContext& context, UIDRef page, int pageIndex,
                            BaseOverlayCreator& builder) {
  return NotifyOfPage(context, &IBroadsheetSetupProvider::OpenPage, page, pageIndex, builder);
}

ErrorCode NotifyEndSpread(const ArticleExportContext& context, UIDRef page, int pageIndex,
                          BaseOverlayCreator& builder) {
  return NotifyOfPage(context, &IBroadsheetSetupProvider::ClosePage, page, pageIndex, builder);
}

}  // namespace brod
