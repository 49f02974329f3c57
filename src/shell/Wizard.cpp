#include "shell/Wizard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include "shell/Fonts.h"

namespace {
constexpr int kHeaderHeight = 60;
constexpr const char* kButtonNames[kodra::kButtonKinds] = {"bkStart",  "bkLast",   "bkBack", "bkNext",
                                                           "bkFinish", "bkCancel", "bkHelp"};
}  // namespace

TJvWizardInteriorPage::TJvWizardInteriorPage(const QString& title, const QString& subtitle, kodra::PageButtons buttons)
    : Title(title), Subtitle(subtitle), InitialButtons(buttons) {
    setAutoFillBackground(true);
}

void TJvWizardInteriorPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(0, 0, width(), kHeaderHeight, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));
    QFont titleFont = kodra::designFont(12);
    titleFont.setBold(true);
    p.setFont(titleFont);
    const QFontMetrics tm(titleFont);
    p.drawText(4, 4 + tm.ascent(), Title);
    p.setFont(kodra::designFont(11));
    const QRect sub(15, 4 + tm.height() + 2, width() - 30 - 80, kHeaderHeight - tm.height() - 8);
    p.drawText(sub, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, Subtitle);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, kHeaderHeight - 1, width(), kHeaderHeight - 1);
}

TJvWizard::TJvWizard(QWidget* parent, int width, int height)
    : QWidget(parent), m_rules({}, width), m_stack(new QStackedWidget(this)), m_width(width), m_height(height) {
    setObjectName(QStringLiteral("Wizard"));
    setFixedSize(width, height);
    m_stack->setGeometry(0, 0, width, height - kBarHeight);
    for (int k = 0; k < kodra::kButtonKinds; ++k) {
        const auto kind = static_cast<TJvWizardButtonKind>(k);
        auto* b = new QPushButton(QString::fromUtf8(kodra::buttonLook(kind).caption), this);
        b->setObjectName(QString::fromLatin1(kButtonNames[k]));
        b->setFont(kodra::designFont(11));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, kind] { PressButton(kind); });
        m_buttons[k] = b;
    }
}

void TJvWizard::AddPage(TJvWizardInteriorPage* page) {
    m_pages.push_back(page);
    m_stack->addWidget(page);
    std::vector<kodra::PageButtons> sets;
    for (auto* p : m_pages) sets.push_back(p->InitialButtons);
    const int active = m_rules.activePage();
    m_rules = kodra::WizardRules(sets, m_width);
    m_rules.setActivePage(active);
    if (m_pages.size() == 1) SetActivePage(page);
}

TJvWizardInteriorPage* TJvWizard::ActivePage() const {
    return m_pages.empty() ? nullptr : m_pages[static_cast<std::size_t>(m_rules.activePage())];
}

int TJvWizard::PageIndex(const TJvWizardInteriorPage* page) const {
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page) return static_cast<int>(i);
    return -1;
}

void TJvWizard::SetActivePage(TJvWizardInteriorPage* page) {
    const int index = PageIndex(page);
    if (index < 0) return;
    m_rules.setActivePage(index);
    m_stack->setCurrentWidget(page);
    refreshBar();
    // The newly shown page takes the focus: its first control in tab order.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void TJvWizard::SetButtonEnabled(TJvWizardInteriorPage* page, TJvWizardButtonKind kind, bool enabled) {
    const int index = PageIndex(page);
    if (index >= 0 && m_rules.setButtonEnabled(index, kind, enabled)) refreshBar();
}

bool TJvWizard::IsButtonEnabled(const TJvWizardInteriorPage* page, TJvWizardButtonKind kind) const {
    const int index = PageIndex(page);
    return index >= 0 && m_rules.page(index).EnabledButtons.has(kind);
}

void TJvWizard::refreshBar() {
    m_bar = m_rules.refresh();
    const int y = m_height - kBarHeight + 10;
    for (int k = 0; k < kodra::kButtonKinds; ++k) {
        QPushButton* b = m_buttons[k];
        b->setVisible(m_bar.shown[k]);
        b->setEnabled(m_bar.enabled[k]);
        b->setDefault(k == m_bar.defaultKind);
        b->setGeometry(m_bar.left[k], y, kodra::buttonLook(static_cast<TJvWizardButtonKind>(k)).width, 25);
    }
}

void TJvWizard::PressButton(TJvWizardButtonKind kind) {
    if (!m_bar.shown[kind] || !m_bar.enabled[kind]) return;
    TJvWizardInteriorPage* page = ActivePage();
    bool stop = false;
    if (kind == bkNext && page->OnNextButtonClick) page->OnNextButtonClick(stop);
    if (kind == bkFinish && page->OnFinishButtonClick) page->OnFinishButtonClick(stop);
    if (stop) return;
    if (kind == bkFinish && OnFinishButtonClick) OnFinishButtonClick();
    if (kind == bkCancel && OnCancelButtonClick) OnCancelButtonClick();
    const int index = PageIndex(page);
    const int last = static_cast<int>(m_pages.size()) - 1;
    int target = -1;
    switch (kind) {
        case bkNext:
            target = std::min(index + 1, last);
            break;
        case bkBack:
            target = std::max(index - 1, 0);
            break;
        case bkStart:
            target = 0;
            break;
        case bkLast:
            target = last;
            break;
        default:
            break;
    }
    if (target >= 0 && target != index) SetActivePage(m_pages[static_cast<std::size_t>(target)]);
}

void TJvWizard::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter && event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    QWidget* focus = QApplication::focusWidget();
    auto focusKind = kodra::FocusKind::Other;
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus))
        focusKind = kodra::FocusKind::MultiLineText;
    auto* focusButton = qobject_cast<QPushButton*>(focus);
    if (focusButton) focusKind = kodra::FocusKind::PushButton;
    if (enter && focusButton) {
        event->accept();
        focusButton->click();
        return;
    }
    const int target =
        kodra::WizardRules::keyTarget(m_bar, enter ? kodra::WizardKey::Enter : kodra::WizardKey::Escape, focusKind);
    if (target < 0) return QWidget::keyPressEvent(event);
    event->accept();
    PressButton(static_cast<TJvWizardButtonKind>(target));
}

void TJvWizard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, m_height - kBarHeight, m_width, m_height - kBarHeight);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, m_height - kBarHeight + 1, m_width, m_height - kBarHeight + 1);
}
