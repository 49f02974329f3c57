#include <gtest/gtest.h>

#include "shell/WizardRules.h"

using namespace kodra;

namespace {
// Each page is a pair: the buttons it shows, then the ones it enables. Next starts disabled on the
// first two pages; on the last it is enabled but not shown. 492 is the width of the bar.
WizardRules designedWizard() {
    const ButtonSet allButNext({bkStart, bkLast, bkBack, bkFinish, bkCancel, bkHelp});
    return WizardRules({{ButtonSet({bkBack, bkNext, bkCancel}), allButNext},
                        {ButtonSet({bkBack, bkNext, bkCancel}), allButNext},
                        {ButtonSet({bkBack, bkFinish}), ButtonSet::all()}},
                       492);
}
}  // namespace

TEST(WizardRules, BarOfEachPageAtStartUp) {
    struct Case {
        int page;
        bool backShown, backEnabled, nextShown, nextEnabled, finishShown, cancelShown;
        // A 0 here belongs to a hidden button and isn't compared. On the first page Next begins at
        // 324, is 75 wide and has a gap of 10 before Cancel at 409; Cancel ends at 484, which
        // leaves 8 at the right end.
        int backLeft, nextLeft, finishLeft, cancelLeft, defaultKind;
    } cases[] = {
        {0, true, false, true, false, false, true, 247, 324, 0, 409, -1},
        {1, true, true, true, false, false, true, 247, 324, 0, 409, -1},
        {2, true, true, false, true, true, false, 333, 0, 409, 0, bkFinish},  // Next enabled but hidden
    };
    for (const auto& c : cases) {
        // Made anew for each case, because refresh() changes the stored pages: it takes Back out
        // of the first one.
        WizardRules rules = designedWizard();
        rules.setActivePage(c.page);
        const BarState bar = rules.refresh();
        EXPECT_EQ(bar.shown[bkBack], c.backShown) << c.page;
        EXPECT_EQ(bar.enabled[bkBack], c.backEnabled) << c.page;
        EXPECT_EQ(bar.shown[bkNext], c.nextShown) << c.page;
        EXPECT_EQ(bar.enabled[bkNext], c.nextEnabled) << c.page;
        EXPECT_EQ(bar.shown[bkFinish], c.finishShown) << c.page;
        EXPECT_EQ(bar.shown[bkCancel], c.cancelShown) << c.page;
        EXPECT_FALSE(bar.shown[bkStart] || bar.shown[bkLast] || bar.shown[bkHelp]);
        if (c.backShown) {
            EXPECT_EQ(bar.left[bkBack], c.backLeft) << c.page;
        }
        if (c.nextShown) {
            EXPECT_EQ(bar.left[bkNext], c.nextLeft) << c.page;
        }
        if (c.finishShown) {
            EXPECT_EQ(bar.left[bkFinish], c.finishLeft) << c.page;
        }
        if (c.cancelShown) {
            EXPECT_EQ(bar.left[bkCancel], c.cancelLeft) << c.page;
        }
        // The default button has to be both shown and enabled: the first two pages have Next
        // disabled and get -1, and the last gets Finish.
        EXPECT_EQ(bar.defaultKind, c.defaultKind) << c.page;
    }
}

TEST(WizardRules, BackNeverComesBackOnTheFirstPage) {
    WizardRules rules = designedWizard();
    // This call takes Back out of the first page's own enabled set, not just out of the returned
    // bar, as the next line shows.
    rules.refresh();
    EXPECT_FALSE(rules.page(0).EnabledButtons.has(bkBack));
    // True because the set of the active page did change; the refresh after it takes Back out
    // again.
    EXPECT_TRUE(rules.setButtonEnabled(0, bkBack, true));
    EXPECT_FALSE(rules.refresh().enabled[bkBack]);
}

TEST(WizardRules, EnablingOperation) {
    WizardRules rules = designedWizard();
    rules.refresh();
    // The result tells whether the bar needs a refresh, not whether the set changed: the third
    // call does change page 1 and still returns false.
    EXPECT_FALSE(rules.setButtonEnabled(0, bkNext, false));  // no change: nothing to refresh
    EXPECT_TRUE(rules.setButtonEnabled(0, bkNext, true));    // the active page changed
    EXPECT_FALSE(rules.setButtonEnabled(1, bkNext, true));   // another page: shows at its next activation
    BarState bar = rules.refresh();
    EXPECT_TRUE(bar.enabled[bkNext]);
    EXPECT_EQ(bar.defaultKind, bkNext);
    rules.setActivePage(1);
    EXPECT_TRUE(rules.refresh().enabled[bkNext]);
    rules.setActivePage(2);
    // Next is still enabled on this page, but hidden, so the default doesn't fall back to it.
    rules.setButtonEnabled(2, bkFinish, false);
    EXPECT_EQ(rules.refresh().defaultKind, -1);  // nothing to press with Enter
}

TEST(WizardRules, Keys) {
    WizardRules rules = designedWizard();
    rules.setButtonEnabled(0, bkNext, true);
    // Each BarState is kept as a copy, so later changes to the rules don't reach it and the three
    // situations can be compared side by side.
    const BarState page1 = rules.refresh();
    rules.setActivePage(2);
    const BarState page3 = rules.refresh();
    rules.setButtonEnabled(2, bkFinish, false);  // a job runs
    const BarState page3Busy = rules.refresh();
    struct Case {
        // Points at one of the three bars above; the failure message finds the bar's name by
        // comparing addresses.
        const BarState* bar;
        WizardKey key;
        FocusKind focus;
        int target;
    } cases[] = {
        {&page1, WizardKey::Escape, FocusKind::Other, bkCancel},
        {&page1, WizardKey::Escape, FocusKind::PushButton, bkCancel},
        {&page1, WizardKey::Escape, FocusKind::MultiLineText, -1},
        {&page1, WizardKey::Enter, FocusKind::Other, bkNext},
        // A focused push button (Folder..., Extract) doesn't take Enter: the default button does.
        {&page1, WizardKey::Enter, FocusKind::PushButton, bkNext},
        {&page1, WizardKey::Enter, FocusKind::MultiLineText, -1},
        {&page3, WizardKey::Escape, FocusKind::Other, -1},  // no Cancel on page 3
        {&page3, WizardKey::Enter, FocusKind::Other, bkFinish},
        {&page3, WizardKey::Enter, FocusKind::PushButton, bkFinish},
        {&page3Busy, WizardKey::Enter, FocusKind::PushButton, -1},  // nothing: Extract isn't pressed again
        {&page3Busy, WizardKey::Enter, FocusKind::Other, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WizardRules::keyTarget(*c.bar, c.key, c.focus), c.target)
            << (c.bar == &page1   ? "page1 "
                : c.bar == &page3 ? "page3 "
                                  : "page3 busy ")
            << static_cast<int>(c.key) << " " << static_cast<int>(c.focus);
}

// Page 3 claims Enter for its job: Extract until a job has run since the page was shown, then nothing;
// no button of the bar is the default meanwhile. Another page keeps the bar's default.
TEST(WizardRules, JobPageClaimsEnter) {
    struct Case {
        bool running, ranSinceShown;
        EnterClaim claim;
        int enterTarget;
    } cases[] = {
        {false, false, EnterClaim::PageButton, kPageButton},  // Extract
        {true, true, EnterClaim::Nothing, -1},                // Abort is no default
        {false, true, EnterClaim::Nothing, -1},               // Finish only by its click or its key
        {true, false, EnterClaim::Nothing, -1},
    };
    for (const auto& c : cases) {
        WizardRules rules = designedWizard();
        EXPECT_EQ(jobPageEnter(c.running, c.ranSinceShown), c.claim) << c.running << c.ranSinceShown;
        rules.setActivePage(2);
        EXPECT_TRUE(rules.setEnterClaim(2, c.claim));
        EXPECT_FALSE(rules.setEnterClaim(2, c.claim));  // no change: nothing to refresh
        EXPECT_FALSE(rules.setEnterClaim(0, EnterClaim::Bar));
        const BarState bar = rules.refresh();
        EXPECT_EQ(bar.defaultKind, -1);
        EXPECT_EQ(bar.pageDefault, c.enterTarget == kPageButton);
        for (FocusKind focus : {FocusKind::Other, FocusKind::PushButton})
            EXPECT_EQ(WizardRules::keyTarget(bar, WizardKey::Enter, focus), c.enterTarget);
        EXPECT_EQ(WizardRules::keyTarget(bar, WizardKey::Enter, FocusKind::MultiLineText), -1);
        // The claim is the page's: page 1 keeps Next as its default.
        rules.setButtonEnabled(0, bkNext, true);
        rules.setActivePage(0);
        EXPECT_EQ(WizardRules::keyTarget(rules.refresh(), WizardKey::Enter, FocusKind::Other), bkNext);
    }
}

// The bar at any width: the shown buttons keep their order and gaps at its right end; a caption that
// needs more than the design width (a translation) widens its button and moves the ones to its left.
TEST(WizardRules, BarAtAnyWidthAndCaptionWidths) {
    // Captions are indexed by button kind, with Next at 3, and {} means 0 for all of them. From
    // 492 to 1000 every button moves right by 508, so Back goes from 247 to 755. A Next caption of
    // 110 is 35 over the design width: Next moves left to 797 and Back to 720, while Cancel stays
    // at 917.
    struct Case {
        int barWidth;
        std::array<int, kButtonKinds> captions;
        int backLeft, nextLeft, nextWidth, cancelLeft;
    } cases[] = {
        {492, {}, 247, 324, 75, 409},
        {1000, {}, 755, 832, 75, 917},
        {1000, {0, 0, 60, 70, 0, 40, 0}, 755, 832, 75, 917},  // captions that fit their design widths
        {1000, {0, 0, 0, 110, 0, 0, 0}, 720, 797, 110, 917},  // a longer Next
    };
    for (const auto& c : cases) {
        WizardRules rules = designedWizard();
        // Both widths are set before refresh(), which computes the places from them.
        rules.setBarWidth(c.barWidth);
        rules.setCaptionWidths(c.captions);
        const BarState bar = rules.refresh();
        EXPECT_EQ(bar.left[bkBack], c.backLeft) << c.barWidth;
        EXPECT_EQ(bar.left[bkNext], c.nextLeft) << c.barWidth;
        EXPECT_EQ(bar.width[bkNext], c.nextWidth) << c.barWidth;
        EXPECT_EQ(bar.left[bkCancel], c.cancelLeft) << c.barWidth;
        EXPECT_EQ(bar.left[bkCancel] + bar.width[bkCancel], c.barWidth - 8) << c.barWidth;
        // Counted from the left edge of Back to the end of the bar, so it doesn't depend on the
        // bar's width: 492 - 247 and 1000 - 755 both give 245, and the longer Next gives 280.
        EXPECT_EQ(rules.neededWidth(0), c.barWidth - c.backLeft) << c.barWidth;  // Back, Next, Cancel
    }
    // Asked of fresh rules: neededWidth() requires neither a refresh nor that the page be active.
    EXPECT_EQ(designedWizard().neededWidth(2), 492 - 333);  // Back, Finish
}
