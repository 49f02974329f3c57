#include "shell/WizardRules.h"

#include <algorithm>

namespace kodra {

namespace {
constexpr ButtonLook kLooks[kButtonKinds] = {
    {KODRA_TEXT("TJvWizard", "To &Start Page"), 85}, {KODRA_TEXT("TJvWizard", "To &Last Page"), 85},
    {KODRA_TEXT("TJvWizard", "< &Back"), 75},        {KODRA_TEXT("TJvWizard", "&Next >"), 75},
    {KODRA_TEXT("TJvWizard", "&Finish"), 75},        {KODRA_TEXT("TJvWizard", "Cancel"), 75},
    {KODRA_TEXT("TJvWizard", "&Help"), 75},
};
constexpr int kRightMargin = 8;

// Space left free to the left of a shown button, before the next shown one.
int gapBefore(int kind) {
    switch (kind) {
        case bkCancel:
            return 10;
        case bkFinish:
            return 1;
        case bkNext:
            return 2;
        default:
            return 2;
    }
}
}  // namespace

const ButtonLook& buttonLook(TJvWizardButtonKind kind) {
    return kLooks[kind];
}

WizardRules::WizardRules(std::vector<PageButtons> pages, int barWidth)
    : m_pages(std::move(pages)), m_barWidth(barWidth) {}

bool WizardRules::setButtonEnabled(int page, TJvWizardButtonKind kind, bool enabled) {
    auto& sets = m_pages[static_cast<std::size_t>(page)];
    if (sets.EnabledButtons.has(kind) == enabled) return false;
    sets.EnabledButtons.set(kind, enabled);
    return page == m_active;
}

BarState WizardRules::refresh() {
    auto& sets = m_pages[static_cast<std::size_t>(m_active)];
    if (m_active == 0) sets.EnabledButtons.set(bkBack, false);
    BarState bar;
    int x = m_barWidth - kRightMargin;
    for (int k = kButtonKinds - 1; k >= 0; --k) {
        const auto kind = static_cast<TJvWizardButtonKind>(k);
        bar.shown[k] = sets.VisibleButtons.has(kind);
        bar.enabled[k] = sets.EnabledButtons.has(kind);
        if (!bar.shown[k]) continue;
        bar.width[k] = std::max(kLooks[k].width, m_captionWidths[static_cast<std::size_t>(k)]);
        x -= bar.width[k];
        bar.left[k] = x;
        x -= gapBefore(k);
    }
    if (bar.shown[bkNext] && bar.enabled[bkNext])
        bar.defaultKind = bkNext;
    else if (bar.shown[bkFinish] && bar.enabled[bkFinish])
        bar.defaultKind = bkFinish;
    return bar;
}

int WizardRules::neededWidth(int page) const {
    const ButtonSet shown = m_pages[static_cast<std::size_t>(page)].VisibleButtons;
    int width = kRightMargin, gap = 0;
    for (int k = kButtonKinds - 1; k >= 0; --k) {
        if (!shown.has(static_cast<TJvWizardButtonKind>(k))) continue;
        width += gap + std::max(kLooks[k].width, m_captionWidths[static_cast<std::size_t>(k)]);
        gap = gapBefore(k);
    }
    return width;
}

int WizardRules::keyTarget(const BarState& bar, WizardKey key, FocusKind focus) {
    if (focus == FocusKind::MultiLineText) return -1;
    if (key == WizardKey::Escape) return bar.shown[bkCancel] && bar.enabled[bkCancel] ? bkCancel : -1;
    return bar.defaultKind;
}

}  // namespace kodra
