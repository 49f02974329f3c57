#include "content/ContentItem.h"

namespace kodra {

ContentItem kindItem(ItemKind kind) {
    ContentItem item;
    item.kind = kind;
    item.label = Message::text(kind == ItemKind::Chapters   ? KODRA_TEXT("ContentItem", "Chapters")
                               : kind == ItemKind::Cuesheet ? KODRA_TEXT("ContentItem", "Cuesheets")
                                                            : KODRA_TEXT("ContentItem", "Tags"));
    return item;
}

}  // namespace kodra
