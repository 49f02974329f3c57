#include "content/ContentItem.h"

namespace kodra {

ContentItem kindItem(ItemKind kind) {
    ContentItem item;
    item.kind = kind;
    item.label = Message::text(kind == ItemKind::Chapters   ? KODRA_TEXT("ContentItem", "Chapters")
                               : kind == ItemKind::Cuesheet ? KODRA_TEXT("ContentItem", "Cuesheets")
                                                            : KODRA_TEXT("ContentItem", "Tags"));
    item.text = item.label.english();
    return item;
}

Message itemLabel(const ContentItem& item) {
    return item.label.empty() ? Message(item.text) : item.label;
}

namespace {

bool sameThing(const ContentItem& a, const ContentItem& b) {
    return a.kind == b.kind && a.trackPosition == b.trackPosition && a.codecId == b.codecId &&
           a.trackType == b.trackType && a.language == b.language && a.name == b.name && a.isDefault == b.isDefault &&
           a.isForced == b.isForced && a.attachmentId == b.attachmentId && a.fileName == b.fileName &&
           a.mimeType == b.mimeType && a.size == b.size;
}

std::vector<const ContentItem*> withoutCuesheet(const std::vector<ContentItem>& items) {
    std::vector<const ContentItem*> out;
    for (const ContentItem& item : items)
        if (item.kind != ItemKind::Cuesheet) out.push_back(&item);
    return out;
}

}  // namespace

bool sameItems(const std::vector<ContentItem>& a, const std::vector<ContentItem>& b) {
    const auto left = withoutCuesheet(a), right = withoutCuesheet(b);
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (!sameThing(*left[i], *right[i])) return false;
    return true;
}

}  // namespace kodra
