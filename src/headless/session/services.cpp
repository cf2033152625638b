#include "headless/session/services.h"

#include "headless/collect/package_utils.h"
#include "headless/document/command_processor.h"
#include "headless/document/document_list.h"
#include "headless/document/hierarchy.h"
#include "headless/document/input_files.h"
#include "headless/document/link_utils.h"
#include "headless/document/links.h"
#include "headless/document/page_geometry.h"
#include "headless/document/preference_store.h"
#include "headless/document/script_labels.h"
#include "headless/document/signal_manager.h"
#include "headless/drawing/draw_event_dispatcher.h"
#include "headless/drawing/draw_manager.h"
#include "headless/files/file_system.h"
#include "headless/graphics/color_engine.h"
#include "headless/graphics/graphics.h"
#include "headless/graphics/image_cache.h"
#include "headless/graphics/image_export.h"
#include "headless/html/html_utils.h"
#include "headless/interactivity/hyperlinks.h"
#include "headless/interactivity/interactivity.h"
#include "headless/interactivity/item_descriptions.h"
#include "headless/interactivity/item_traversal.h"
#include "headless/interactivity/media_items.h"
#include "headless/interactivity/text_lines.h"
#include "headless/package/package_access.h"
#include "headless/pdf/pdf_classes.h"
#include "headless/session/texts.h"
#include "headless/text/layout_cache.h"
#include "headless/ui/alerts.h"
#include "headless/ui/dialog_manager.h"
#include "headless/ui/progress_manager.h"
#include "headless/ui/usage_data.h"
#include "headless/xml/xml_utils.h"

namespace headless {

void AttachServices(HostObject& session, const StandardFolders& folders) {
  // A service may use those before it, also while it is being destroyed.
  session.Attach<Translator>();
  session.Attach<ErrorState>();
  session.Attach<FileSystem>(folders);
  session.Attach<PackageAccess>();
  session.Attach<ProgressManager>();
  session.Attach<XmlUtils>();
  session.Attach<Alerts>();
  session.Attach<UsageData>();
  session.Attach<DialogManager>();
  session.Attach<Graphics>();
  session.Attach<ColorEngine>();
  session.Attach<ImageExport>();
  session.Attach<ImageCache>();
  session.Attach<LayoutCache>();
  session.Attach<PreferenceStore>();
  session.Attach<LinkUtils>();
  session.Attach<SignalManager>();
  session.Attach<CommandProcessor>();
  session.Attach<Hierarchy>();
  session.Attach<PageGeometry>();
  session.Attach<ScriptLabels>();
  session.Attach<Links>();
  session.Attach<DocumentList>();
  session.Attach<InputFiles>();
  session.Attach<PackageUtils>();
  session.Attach<DrawEventDispatcher>();
  session.Attach<DrawManager>();
  DeclarePdfClasses(host::Service<ObjectModel>());
  session.Attach<MediaItems>();
  session.Attach<Interactivity>();
  session.Attach<ItemDescriptions>();
  session.Attach<ItemTraversal>();
  session.Attach<TextLines>();
  session.Attach<Hyperlinks>();
  session.Attach<HtmlUtils>();
}

}  // namespace headless
