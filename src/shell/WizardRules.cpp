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

EnterClaim jobPageEnter(bool jobRunning, bool jobRanSinceShown) {
    return jobRunning || jobRanSinceShown ? EnterClaim::Nothing : EnterClaim::PageButton;
}

WizardRules::WizardRules(std::vector<PageButtons> pages, int barWidth)
    : m_pages(std::move(pages)), m_claims(m_pages.size(), EnterClaim::Bar), m_barWidth(barWidth) {}

bool WizardRules::setEnterClaim(int page, EnterClaim claim) {
    auto& now = m_claims[static_cast<std::size_t>(page)];
    if (now == claim) return false;
    now = claim;
    return page == m_active;
}

bool WizardRules::setButtonEnabled(int page, TJvWizardButtonKind kind, bool enabled) {
    auto& sets = m_pages[static_cast<std::size_t>(page)];
    if (sets.EnabledButtons.has(kind) == enabled) return false;
    sets.EnabledButtons.set(kind, enabled);
    return page == m_active;
}

int WizardRules::buttonWidth(int kind) const {
    return std::max(kLooks[kind].width, m_captionWidths[static_cast<std::size_t>(kind)]);
}

int WizardRules::place(ButtonSet shown, int barWidth, BarState& bar) const {
    int x = barWidth - kRightMargin, leftmost = x;
    for (int k = kButtonKinds - 1; k >= 0; --k) {
        if (!shown.has(static_cast<TJvWizardButtonKind>(k))) continue;
        bar.width[k] = buttonWidth(k);
        leftmost = x - bar.width[k];
        bar.left[k] = leftmost;
        x = leftmost - gapBefore(k);
    }
    return leftmost;
}

BarState WizardRules::refresh() {
    auto& sets = m_pages[static_cast<std::size_t>(m_active)];
    if (m_active == 0) sets.EnabledButtons.set(bkBack, false);
    BarState bar;
    for (int k = 0; k < kButtonKinds; ++k) {
        const auto kind = static_cast<TJvWizardButtonKind>(k);
        bar.shown[k] = sets.VisibleButtons.has(kind);
        bar.enabled[k] = sets.EnabledButtons.has(kind);
    }
    place(sets.VisibleButtons, m_barWidth, bar);
    const EnterClaim claim = m_claims[static_cast<std::size_t>(m_active)];
    if (claim != EnterClaim::Bar)
        bar.pageDefault = claim == EnterClaim::PageButton;
    else if (bar.shown[bkNext] && bar.enabled[bkNext])
        bar.defaultKind = bkNext;
    else if (bar.shown[bkFinish] && bar.enabled[bkFinish])
        bar.defaultKind = bkFinish;
    return bar;
}

int WizardRules::neededWidth(int page) const {
    // On a bar of width 0, the leftmost button's left edge lies that far left of the bar.
    BarState unused;
    return -place(m_pages[static_cast<std::size_t>(page)].VisibleButtons, 0, unused);
}

int WizardRules::keyTarget(const BarState& bar, WizardKey key, FocusKind focus) {
    if (focus == FocusKind::MultiLineText) return -1;
    if (key == WizardKey::Escape) return bar.shown[bkCancel] && bar.enabled[bkCancel] ? bkCancel : -1;
    return bar.pageDefault ? kPageButton : bar.defaultKind;
}

}  // namespace kodra
