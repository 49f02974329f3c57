#pragma once
// The wizard's button rules, apart from any widget.
//
// Each page owns two sets of button kinds: VisibleButtons (shown while the page is active) and
// EnabledButtons (those that can be pressed). The bar is refreshed at every page change and whenever the
// active page's EnabledButtons changes:
//   1. on the first page, bkBack is taken out of that page's EnabledButtons for good;
//   2. a kind is shown exactly when it is in VisibleButtons, enabled exactly when in EnabledButtons;
//   3. Next shown and enabled is the default button; otherwise Finish shown and enabled; otherwise none.
//      A page may take Enter from the bar (EnterClaim): then no button of the bar is the default, and
//      Enter presses the page's own button (PageButton) or nothing (Nothing).
// The shown buttons stand in their order at the bar's right end, whatever the bar's width; each is as
// wide as its design width or the width its caption needs, whichever is more.
//
// Keys: Esc presses Cancel (when shown and enabled), Enter the default button (when there is one),
// wherever the focus is, a push button included (Space presses the focused button itself); while the
// focus is in a multi-line box the user types into, both keys are the box's.
//
// Page 3 claims Enter for its job, so that Enter never ends the program before anything was extracted:
//   no job run since the page was shown   Extract (its own button)
//   a job running                         nothing (Abort is no default, Finish is disabled)
//   a job has run since                   nothing (Finish is pressed by a click or its access key)
#include <array>
#include <cstdint>
#include <vector>

#include "common/Message.h"

enum TJvWizardButtonKind { bkStart, bkLast, bkBack, bkNext, bkFinish, bkCancel, bkHelp };

namespace kodra {

constexpr int kButtonKinds = 7;

class ButtonSet {
public:
    constexpr ButtonSet() = default;
    constexpr ButtonSet(std::initializer_list<TJvWizardButtonKind> kinds) {
        for (auto k : kinds) m_bits = static_cast<std::uint8_t>(m_bits | (1u << k));
    }
    static constexpr ButtonSet all() {
        return ButtonSet({bkStart, bkLast, bkBack, bkNext, bkFinish, bkCancel, bkHelp});
    }
    bool has(TJvWizardButtonKind k) const { return (m_bits >> k) & 1u; }
    void set(TJvWizardButtonKind k, bool on) {
        m_bits = static_cast<std::uint8_t>(on ? (m_bits | (1u << k)) : (m_bits & ~(1u << k)));
    }
    bool operator==(const ButtonSet& o) const { return m_bits == o.m_bits; }

private:
    std::uint8_t m_bits = 0;
};

struct ButtonLook {
    TextKey caption;  // English, a source text the window translates
    int width;        // the design width; a caption that needs more widens the button
};
const ButtonLook& buttonLook(TJvWizardButtonKind kind);

struct PageButtons {
    ButtonSet VisibleButtons;
    ButtonSet EnabledButtons;
};

struct BarState {
    std::array<bool, kButtonKinds> shown{};
    std::array<bool, kButtonKinds> enabled{};
    std::array<int, kButtonKinds> left{};   // x of each shown button in the bar, right-aligned
    std::array<int, kButtonKinds> width{};  // of each shown button
    int defaultKind = -1;
    bool pageDefault = false;  // Enter presses the active page's own button
};

// Who takes Enter on a page: the bar's default button, the page's own button, or nobody.
enum class EnterClaim { Bar, PageButton, Nothing };
// Page 3's claim (see above).
EnterClaim jobPageEnter(bool jobRunning, bool jobRanSinceShown);
// keyTarget's answer when Enter goes to the page's own button.
constexpr int kPageButton = kButtonKinds;

// Where the focus is when a key is pressed: MultiLineText is a multi-line box the user can type into.
enum class FocusKind { MultiLineText, PushButton, Other };
enum class WizardKey { Escape, Enter };

class WizardRules {
public:
    explicit WizardRules(std::vector<PageButtons> pages, int barWidth);

    int activePage() const { return m_active; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const PageButtons& page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }

    // The enabling operation: true when the active page's sets changed, i.e. the bar must be refreshed now.
    bool setButtonEnabled(int page, TJvWizardButtonKind kind, bool enabled);
    void setActivePage(int page) { m_active = page; }
    // True when the active page's claim changed, i.e. the bar must be refreshed now.
    bool setEnterClaim(int page, EnterClaim claim);
    void setBarWidth(int width) { m_barWidth = width; }
    // The width each kind's caption needs; a kind is never narrower than its design width.
    void setCaptionWidths(const std::array<int, kButtonKinds>& widths) { m_captionWidths = widths; }
    const std::array<int, kButtonKinds>& captionWidths() const { return m_captionWidths; }
    // Applies the refresh rule to the active page and gives what the bar shows.
    BarState refresh();
    // The room the page's buttons take at the bar's right end, its right margin included.
    int neededWidth(int page) const;

    // Which button a key presses: a kind, kPageButton, or -1 for none.
    static int keyTarget(const BarState& bar, WizardKey key, FocusKind focus);

private:
    // Its design width or its caption's, whichever is more.
    int buttonWidth(int kind) const;
    // The shown kinds placed in bar from the right edge of a bar barWidth wide, right margin and gaps
    // between them kept; the x of the leftmost one's left edge (of the margin, when none is shown).
    int place(ButtonSet shown, int barWidth, BarState& bar) const;
    std::vector<PageButtons> m_pages;
    std::vector<EnterClaim> m_claims;
    int m_active = 0;
    int m_barWidth;
    std::array<int, kButtonKinds> m_captionWidths{};
};

}  // namespace kodra
