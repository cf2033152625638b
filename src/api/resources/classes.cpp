/*
 * Declares to the host what the plug-in implements, in two tables that work together. The factory
 * list names the implementations that can be made, and the class table says which of them serve
 * which interfaces of which class, and which services or signals a class is there for. An
 * implementation of this plug-in needs an entry in both: the factory to create it and a binding to
 * be reached. Two templates build the entries for classes that differ only in one implementation.
 * The tables are fixed data, and callers get views of them.
 */
#include "api/broadsheet_facade.h"
#include "api/document_responder.h"
#include "api/error_string_service.h"
#include "api/export_preferences.h"
#include "api/export_provider.h"
#include "api/packaging/package_responder.h"
#include "api/resources/resources.h"
#include "api/scripting/overlay_script_provider.h"
#include "api/scripting/script_provider.h"
#include "api/startup_shutdown.h"
#include "html/export_session.h"
#include "html/exporter_extensions.h"
#include "html/handlers/effect_initialize_handler.h"
#include "html/handlers/image_sequence_handler.h"
#include "html/handlers/media_handler.h"
#include "html/handlers/slideshow_handler.h"
#include "html/handlers/unsupported_overlay_handler.h"
#include "native/provider/native_setup_provider.h"
#include "overlays/draw_event_dispatch.h"
#include "overlays/fpo_setup_provider.h"
#include "overlays/fpo_suppressor.h"
#include "rendering/data_image_stream.h"
#include "rendering/page_item_suppressor.h"
#include "rendering/pdf/export_commands.h"
#include "rendering/pdf/export_controller.h"
#include "rendering/rasterizer_facade.h"
#include "rendering/rasterizer_view_port.h"
#include "rendering/vector_export_facade.h"
#include "shared/export_warnings.h"

namespace brod {
namespace {

// Builds the entry of a PDF export command. The commands differ only in what implements ICommand;
// the controller, the export data, the preferences and the output target are the same for each, so
// a change here reaches both commands in the table below.
template <class PDFCommand>
ClassResource PDFCommandClass(ClassID id) {
  // Bind takes an interface and an implementation of this plug-in, which also needs a line in the
  // factory list. The pairs written in braces name an implementation by its ID alone, and no
  // factory is listed here for those. The export data is bound under its own type, as it serves as
  // both interface and implementation.
  return {id,
          {Bind<ICommand, PDFCommand>(),
           Bind<IPDFExportController, QLM_PDFExportController>(),
           Bind<QLM_PDFExportData, QLM_PDFExportData>(),
           {IPDFExportPrefs::kIID, kPDFExportPrefsImplementation},
           {IOutputTarget::kIID, kOutputTargetImplementation}}};
}

// Builds the entry of a handler for the HTML export. Each handler class carries the export data
// beside its handler and is listed under the same service, so a new handler needs one line in the
// class table and one in the factory list.
template <class Handler>
ClassResource HtmlHandlerClass(ClassID id) {
  // The data implementation is the one that the exporter class binds too, so its interface can be
  // asked for in the same way on the exporter and on a handler.
  return {id,
          {Bind<ILoomExportHandler, Handler>(),
           Bind<brod_loom::IBrodLoomExportData, BrodLoomExportData>()},
          {kLoomExportHandlerService}};
}

}  // namespace

// The implementations that Load registers one by one at start-up. A type that is bound in the
// class table but left out here would have nothing to create it.
std::span<const ImplementationFactory> FactoryList() {
  // An implementation stands here once, however many classes or interfaces use it.
  // BroadsheetSetupProvider, for example, has one line here and two bindings below, one for each
  // setup provider class. The empty comment after the first entry keeps the formatter from joining
  // lines.
  static constexpr ImplementationFactory kFactories[] = {
      FactoryFor<BrodIntListData>(),  //
      FactoryFor<BroadsheetErrorStringService>(),
      FactoryFor<BroadsheetStartupShutdown>(),
      FactoryFor<BrodOverlayScriptProvider>(),
      FactoryFor<BrodLXDocResponder>(),
      FactoryFor<BrodLXPackageResponder>(),
      FactoryFor<BroadsheetSetupProvider>(),
      FactoryFor<QLM_InternalSetupProviderData>(),
      FactoryFor<BroadsheetDEH>(),
      FactoryFor<BroadsheetDEHData>(),
      FactoryFor<BrodFPOOverlaySetupProvider>(),
      FactoryFor<BrodNativeOverlaySetupProvider>(),
      FactoryFor<BrodFPOSuppressorDEH>(),
      FactoryFor<BrodFPOSuppressorData>(),
      FactoryFor<BrodRasterizerViewPortAttr>(),
      FactoryFor<BrodPageItemSuppressorDEH>(),
      FactoryFor<BrodDataImageStream>(),
      FactoryFor<BrodDataImageStreamData>(),
      FactoryFor<BroadsheetRasterizerFacade>(),
      FactoryFor<BroadsheetVectorExportFacade>(),
      FactoryFor<QLM_PDFExportCommand>(),
      FactoryFor<QLM_PDFExportItemsCmd>(),
      FactoryFor<QLM_PDFExportController>(),
      FactoryFor<QLM_PDFExportData>(),
      FactoryFor<BrodLoomExportData>(),
      FactoryFor<QLMLoomExtensions>(),
      FactoryFor<BrodMediaExportHandler>(),
      FactoryFor<BrodLoomImageSequenceExportHandler>(),
      FactoryFor<BrodLoomSlideshowExportHandler>(),
      FactoryFor<BrodLoomEffectInitializeHandler>(),
      FactoryFor<BrodLoomUnsupportedOverlayHandler>(),
      FactoryFor<BroadsheetFacade>(),
      FactoryFor<BroadsheetScriptProvider>(),
      FactoryFor<QLMArticleExportProvider>(),
      FactoryFor<QLMArticleExportPrefs>(),
      FactoryFor<SetQLMArticleExportPrefsCommand>(),
      FactoryFor<SetQLMArticleExportPrefsCmdData>(),
  };
  // The span only points at the array and does not own it, so the array has to be static. A local
  // one would be gone when Load starts its loop.
  return kFactories;
}

// Each entry gives a class ID, its bindings and, where the class has any, the services or signals
// that it is listed under. The same ID may come more than once: the facades are added to
// kUtilsClass in three separate entries, each with other interfaces.
std::span<const ClassResource> ClassTable() {
  // The signals listed for a responder and those it handles have to be kept in step. The package
  // responder names four, before and after for a document and for a book, and its Respond tests
  // for the same four. One implementation may serve several interfaces, as BroadsheetFacade does
  // for both versions of its interface, or several classes, as the export preferences do for the
  // workspace and the document workspace.
  static const ClassResource kClasses[] = {
      {kSessionClass, {Bind<IIntList, BrodIntListData>()}},
      {kErrorStringServiceClass,
       {Bind<IErrorStringService, BroadsheetErrorStringService>()},
       {kErrorStringService}},
      {kStartupShutdownClass,
       {Bind<IStartupShutdownService, BroadsheetStartupShutdown>()},
       {kStartupShutdownService}},
      {kOverlayScriptProviderClass, {Bind<IScriptProvider, BrodOverlayScriptProvider>()}},
      {kDocumentResponderClass,
       {Bind<IResponder, BrodLXDocResponder>()},
       {kNewDocumentSignal, kOpenedDocumentSignal}},
      {kPackageResponderClass,
       {Bind<IResponder, BrodLXPackageResponder>()},
       {kBeforePackageDocumentSignal, kAfterPackageDocumentSignal, kBeforePackageBookSignal,
        kAfterPackageBookSignal}},
      {kBroadsheetDEHClass,
       {Bind<IDrwEvtHandler, BroadsheetDEH>(), Bind<IBroadsheetDEHData, BroadsheetDEHData>()}},
      {kFPOSetupProviderClass,
       {Bind<IBroadsheetSetupProvider, BrodFPOOverlaySetupProvider>(),
        Bind<IServiceProvider, BroadsheetSetupProvider>()}},
      {kNativeOverlaySetupProviderClass,
       {Bind<IBroadsheetSetupProvider, BrodNativeOverlaySetupProvider>(),
        Bind<IBroadsheetSetupProvider2, BrodNativeOverlaySetupProvider>(),
        Bind<IQLM_InternalSetupProviderData, QLM_InternalSetupProviderData>(),
        Bind<IServiceProvider, BroadsheetSetupProvider>()}},
      {kFPOSuppressorClass,
       {Bind<IDrwEvtHandler, BrodFPOSuppressorDEH>(),
        Bind<IBrodFPOSuppressorData, BrodFPOSuppressorData>()}},
      {kRasterizerViewPortClass, {Bind<IViewPortAttributes, BrodRasterizerViewPortAttr>()}},
      {kPageItemSuppressorClass,
       {Bind<IDrwEvtHandler, BrodPageItemSuppressorDEH>(),
        {IUIDListData::kIID, kUIDListDataImplementation}}},
      {kDataImageStreamClass,
       {Bind<IImageStream, BrodDataImageStream>(),
        Bind<IBrodDataImageStreamData, BrodDataImageStreamData>()}},
      {kUtilsClass, {Bind<Facade::IBroadsheetRasterizerFacade, BroadsheetRasterizerFacade>()}},
      {kUtilsClass, {Bind<Facade::IBroadsheetVectorExportFacade, BroadsheetVectorExportFacade>()}},
      PDFCommandClass<QLM_PDFExportCommand>(kPDFExportCommandClass),
      PDFCommandClass<QLM_PDFExportItemsCmd>(kPDFExportItemsCommandClass),
      {kLoomExporterClass,
       {{ILoomExporter::kIID, kLoomExporterImplementation},
        Bind<IQLMLoomExtensions, QLMLoomExtensions>(),
        Bind<brod_loom::IBrodLoomExportData, BrodLoomExportData>()}},
      HtmlHandlerClass<BrodMediaExportHandler>(kMediaHandlerClass),
      HtmlHandlerClass<BrodLoomImageSequenceExportHandler>(kImageSequenceHandlerClass),
      HtmlHandlerClass<BrodLoomSlideshowExportHandler>(kSlideshowHandlerClass),
      HtmlHandlerClass<BrodLoomEffectInitializeHandler>(kEffectInitializeHandlerClass),
      HtmlHandlerClass<BrodLoomUnsupportedOverlayHandler>(kUnsupportedOverlayHandlerClass),
      {kUtilsClass,
       {Bind<Facade::IBroadsheetFacade, BroadsheetFacade>(),
        Bind<Facade::IBroadsheetFacade2, BroadsheetFacade>()}},
      {kScriptProviderClass, {Bind<IScriptProvider, BroadsheetScriptProvider>()}},
      {kWorkspaceClass, {Bind<IQLMArticleExportPrefs, QLMArticleExportPrefs>()}},
      {kDocumentWorkspaceClass, {Bind<IQLMArticleExportPrefs, QLMArticleExportPrefs>()}},
      {kArticleExportProviderClass,
       {Bind<IExportProvider, QLMArticleExportProvider>()},
       {kExportProviderService}},
      {kSetArticleExportPrefsCommandClass,
       {Bind<ICommand, SetQLMArticleExportPrefsCommand>(),
        Bind<ISetQLMArticleExportPrefsCmdData, SetQLMArticleExportPrefsCmdData>()}},
  };
  // The length of the view follows from the array, so an added entry needs no count changed
  // elsewhere.
  return kClasses;
}

}  // namespace brod
