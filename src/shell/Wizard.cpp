#include "shell/Wizard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/Fonts.h"
#include "shell/Translations.h"

namespace {
constexpr int kHeaderHeight = TJvWizardInteriorPage::kHeaderHeight;
// Room left of the leftmost button of the bar.
constexpr int kBarLeftMargin = 8;
constexpr const char* kButtonNames[kodra::kButtonKinds] = {"bkStart",  "bkLast",   "bkBack", "bkNext",
                                                           "bkFinish", "bkCancel", "bkHelp"};
}  // namespace

QString kodra::withoutAccessKey(const QString& caption) {
    return QString(caption).remove(QLatin1Char('&'));
}

int kodra::captionWidth(const QPushButton& button) {
    const QStyle* style = button.style();
    const int margins = 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return button.fontMetrics().horizontalAdvance(withoutAccessKey(button.text())) + margins;
}

int kodra::fittedWidth(const QPushButton& button, int designWidth) {
    return std::max(designWidth, captionWidth(button));
}

TJvWizardInteriorPage::TJvWizardInteriorPage(const QString& title, const QString& subtitle, kodra::PageButtons buttons)
    : Title(title), Subtitle(subtitle), InitialButtons(buttons) {
    setAutoFillBackground(true);
}

namespace {
// Room kept free at the band's right end for the page's picture.
constexpr int kPictureRoom = 80;
}  // namespace

QFont TJvWizardInteriorPage::titleFont() {
    QFont font = kodra::designFont(12);
    font.setBold(true);
    return font;
}

QFont TJvWizardInteriorPage::subtitleFont() {
    return kodra::designFont(11);
}

QRect TJvWizardInteriorPage::titleRect() const {
    const QFontMetrics tm(titleFont());
    return {4, 4, width() - 4 - kPictureRoom, tm.height()};
}

QRect TJvWizardInteriorPage::subtitleRect() const {
    const QFontMetrics tm(titleFont());
    return {15, 4 + tm.height() + 2, width() - 30 - kPictureRoom, kHeaderHeight - tm.height() - 8};
}

void TJvWizardInteriorPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(0, 0, width(), kHeaderHeight, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));
    p.setFont(titleFont());
    p.drawText(titleRect(), Qt::AlignLeft | Qt::AlignTop, Title);
    p.setFont(subtitleFont());
    p.drawText(subtitleRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, Subtitle);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, kHeaderHeight - 1, width(), kHeaderHeight - 1);
}

TJvWizard::TJvWizard(QWidget* parent) : QWidget(parent), m_rules({}, 0), m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("Wizard"));
    m_stack->setObjectName(QStringLiteral("WizardPages"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_stack, 1);
    column->addSpacing(kBarHeight);  // the bar: its buttons are placed by the bar rules
}

// Made with the first page added, so that they come after the pages' controls in the focus chain.
// Their captions and font are fixed from then on: the caption widths are measured once, for every page.
void TJvWizard::makeBar() {
    std::array<int, kodra::kButtonKinds> captionWidths{};
    for (int k = 0; k < kodra::kButtonKinds; ++k) {
        const auto kind = static_cast<TJvWizardButtonKind>(k);
        const QString caption = kodra::shown(kodra::Message::text(kodra::buttonLook(kind).caption));
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(kButtonNames[k]));
        b->setAccessibleName(kodra::withoutAccessKey(caption));
        b->setFont(kodra::designFont(11));
        b->setAutoDefault(false);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, kind] { PressButton(kind); });
        captionWidths[static_cast<std::size_t>(k)] = kodra::captionWidth(*b);
        m_buttons[static_cast<std::size_t>(k)] = b;
    }
    m_rules.setCaptionWidths(captionWidths);
}

void TJvWizard::AddPage(TJvWizardInteriorPage* page) {
    if (!m_buttons.front()) makeBar();
    m_pages.push_back(page);
    m_stack->addWidget(page);
    std::vector<kodra::PageButtons> sets;
    for (auto* p : m_pages) sets.push_back(p->InitialButtons);
    const int active = m_rules.activePage();
    kodra::WizardRules rules(sets, width());
    rules.setCaptionWidths(m_rules.captionWidths());
    rules.setActivePage(active);
    m_rules = rules;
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
    // The newly shown page takes the focus: the control it names, else its first control in tab order.
    QWidget* first = page->FirstFocus;
    if (first && first->isEnabled() && first->isVisibleTo(page)) {
        first->setFocus(Qt::TabFocusReason);
        return;
    }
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

void TJvWizard::SetEnterClaim(TJvWizardInteriorPage* page, kodra::EnterClaim claim) {
    const int index = PageIndex(page);
    if (index >= 0 && m_rules.setEnterClaim(index, claim)) refreshBar();
}

bool TJvWizard::IsButtonEnabled(const TJvWizardInteriorPage* page, TJvWizardButtonKind kind) const {
    const int index = PageIndex(page);
    return index >= 0 && m_rules.page(index).EnabledButtons.has(kind);
}

void TJvWizard::refreshBar() {
    m_rules.setBarWidth(width());
    m_bar = m_rules.refresh();
    const int y = height() - kBarHeight + 10;
    for (int k = 0; k < kodra::kButtonKinds; ++k) {
        QPushButton* b = m_buttons[static_cast<std::size_t>(k)];
        b->setVisible(m_bar.shown[static_cast<std::size_t>(k)]);
        b->setEnabled(m_bar.enabled[static_cast<std::size_t>(k)]);
        b->setDefault(k == m_bar.defaultKind);
        b->setGeometry(m_bar.left[static_cast<std::size_t>(k)], y, m_bar.width[static_cast<std::size_t>(k)], 25);
    }
    for (TJvWizardInteriorPage* page : m_pages)
        if (page->OwnDefault) page->OwnDefault->setDefault(page == ActivePage() && m_bar.pageDefault);
}

int TJvWizard::barWidthNeeded() const {
    int widest = 0;
    for (int page = 0; page < m_rules.pageCount(); ++page) widest = std::max(widest, m_rules.neededWidth(page));
    return widest + kBarLeftMargin;
}

QSize TJvWizard::minimumSizeHint() const {
    const QSize pages = QWidget::minimumSizeHint();
    return {std::max(pages.width(), barWidthNeeded()), pages.height()};
}

QSize TJvWizard::sizeHint() const {
    const QSize pages = QWidget::sizeHint();
    return {std::max(pages.width(), barWidthNeeded()), pages.height()};
}

void TJvWizard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_pages.empty()) refreshBar();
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
    const auto* plain = qobject_cast<QPlainTextEdit*>(focus);
    const auto* rich = qobject_cast<QTextEdit*>(focus);
    if ((plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly())) focusKind = kodra::FocusKind::MultiLineText;
    if (qobject_cast<QPushButton*>(focus)) focusKind = kodra::FocusKind::PushButton;
    const int target =
        kodra::WizardRules::keyTarget(m_bar, enter ? kodra::WizardKey::Enter : kodra::WizardKey::Escape, focusKind);
    if (target < 0) return QWidget::keyPressEvent(event);
    event->accept();
    if (target == kodra::kPageButton) {
        QPushButton* own = ActivePage()->OwnDefault;
        if (own && own->isVisible() && own->isEnabled()) own->click();
        return;
    }
    PressButton(static_cast<TJvWizardButtonKind>(target));
}

void TJvWizard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int top = height() - kBarHeight;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, top, width(), top);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, top + 1, width(), top + 1);
}
