#pragma once
// The wizard facility: pages with a header band, and a button bar of seven button kinds that follows
// the rules of WizardRules.h.
//
// A press of a button (mouse, access key, Esc or Enter) while a page is active:
//   1. the active page's handler for that kind, if any, runs with a hold flag that starts clear;
//   2. if the handler set the flag, nothing else happens;
//   3. otherwise the wizard's own handler for that kind runs (Finish, Cancel);
//   4. then Next moves to the following page, Back to the preceding one; Finish and Cancel move nowhere.
// Esc presses Cancel and Enter the default button, except while the focus is in a multi-line text box;
// Enter on another push button presses that button.
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "shell/WizardRules.h"

class QPushButton;
class QStackedWidget;

class TJvWizardInteriorPage : public QWidget {
public:
    TJvWizardInteriorPage(const QString& title, const QString& subtitle, kodra::PageButtons buttons);
    QString Title;
    QString Subtitle;
    kodra::PageButtons InitialButtons;
    std::function<void(bool& Stop)> OnNextButtonClick;
    std::function<void(bool& Stop)> OnFinishButtonClick;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TJvWizard : public QWidget {
public:
    static constexpr int kBarHeight = 42;

    explicit TJvWizard(QWidget* parent, int width, int height);

    // Pages are added in their order before the wizard is shown; the first one becomes active.
    void AddPage(TJvWizardInteriorPage* page);
    TJvWizardInteriorPage* ActivePage() const;
    int PageIndex(const TJvWizardInteriorPage* page) const;
    void SetActivePage(TJvWizardInteriorPage* page);

    // The enabling operation: enable or disable one button kind on one page.
    void SetButtonEnabled(TJvWizardInteriorPage* page, TJvWizardButtonKind kind, bool enabled);
    bool IsButtonEnabled(const TJvWizardInteriorPage* page, TJvWizardButtonKind kind) const;
    // Presses a button as the user does; a hidden or disabled button does nothing.
    void PressButton(TJvWizardButtonKind kind);
    QPushButton* Button(TJvWizardButtonKind kind) const { return m_buttons[kind]; }
    int DefaultButton() const { return m_bar.defaultKind; }

    std::function<void()> OnFinishButtonClick;
    std::function<void()> OnCancelButtonClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshBar();
    std::vector<TJvWizardInteriorPage*> m_pages;
    kodra::WizardRules m_rules;
    kodra::BarState m_bar;
    QStackedWidget* m_stack;
    std::array<QPushButton*, kodra::kButtonKinds> m_buttons{};
    int m_width, m_height;
};
