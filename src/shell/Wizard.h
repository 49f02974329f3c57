#pragma once
// The wizard facility: pages with a header band, and a button bar of seven button kinds that follows
// the rules of WizardRules.h.
//
// A press of a button (mouse, access key, Esc or Enter) while a page is active:
//   1. the active page's handler for that kind, if any, runs with a hold flag that starts clear;
//   2. if the handler set the flag, nothing else happens;
//   3. otherwise the wizard's own handler for that kind runs (Finish, Cancel);
//   4. then Next moves to the following page, Back to the preceding one; Finish and Cancel move nowhere.
// Esc presses Cancel and Enter the default button (drawn as such), wherever the focus is, except while it
// is in a multi-line box the user types into; Space presses the focused button itself. A page that claims
// Enter (SetEnterClaim) has its own button (OwnDefault) pressed, drawn as the default, or nothing.
//
// The pages fill the wizard above the bar; each page lays out its own controls below the header band.
// The bar's buttons stand at its right end in their order, whatever the wizard's width.
#include <QFont>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "shell/WizardRules.h"

class QPushButton;
class QStackedWidget;

namespace kodra {
// A caption as it is read out and measured: without the '&' that marks its access key.
QString withoutAccessKey(const QString& caption);
// The width a push button's caption needs, in the button's font and style.
int captionWidth(const QPushButton& button);
// A push button's width: as wide as designed, or wider where its caption (a translation) needs it.
int fittedWidth(const QPushButton& button, int designWidth);
}  // namespace kodra

class TJvWizardInteriorPage : public QWidget {
public:
    static constexpr int kHeaderHeight = 60;

    TJvWizardInteriorPage(const QString& title, const QString& subtitle, kodra::PageButtons buttons);
    QString Title;
    QString Subtitle;
    kodra::PageButtons InitialButtons;
    std::function<void(bool& Stop)> OnNextButtonClick;
    std::function<void(bool& Stop)> OnFinishButtonClick;
    // The page's own button that Enter presses while the page claims it.
    QPushButton* OwnDefault = nullptr;
    // What takes the focus when the page is shown, where it can; else its first control in tab order.
    QWidget* FirstFocus = nullptr;
    // Where the header band draws the title and the subtitle (at the left of the page's picture), and in
    // which fonts; the title is one line, the subtitle wraps within its rectangle.
    QRect titleRect() const;
    QRect subtitleRect() const;
    static QFont titleFont();
    static QFont subtitleFont();

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TJvWizard : public QWidget {
public:
    static constexpr int kBarHeight = 42;

    explicit TJvWizard(QWidget* parent);

    // Pages are added in their order, with their controls, before the wizard is shown; the first one
    // becomes active.
    void AddPage(TJvWizardInteriorPage* page);
    TJvWizardInteriorPage* ActivePage() const;
    int PageIndex(const TJvWizardInteriorPage* page) const;
    void SetActivePage(TJvWizardInteriorPage* page);

    // The enabling operation: enable or disable one button kind on one page.
    void SetButtonEnabled(TJvWizardInteriorPage* page, TJvWizardButtonKind kind, bool enabled);
    bool IsButtonEnabled(const TJvWizardInteriorPage* page, TJvWizardButtonKind kind) const;
    // Who takes Enter on the page (WizardRules.h).
    void SetEnterClaim(TJvWizardInteriorPage* page, kodra::EnterClaim claim);
    // Presses a button as the user does; a hidden or disabled button does nothing.
    void PressButton(TJvWizardButtonKind kind);
    QPushButton* Button(TJvWizardButtonKind kind) const { return m_buttons[kind]; }
    int DefaultButton() const { return m_bar.defaultKind; }

    std::function<void()> OnFinishButtonClick;
    std::function<void()> OnCancelButtonClick;

    // The pages' own sizes, and room for the widest page's buttons.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeBar();
    void refreshBar();
    int barWidthNeeded() const;
    std::vector<TJvWizardInteriorPage*> m_pages;
    kodra::WizardRules m_rules;
    kodra::BarState m_bar;
    QStackedWidget* m_stack;
    std::array<QPushButton*, kodra::kButtonKinds> m_buttons{};
};
