/*
 * Shared page body: it styles the page dark, fills the list from items and sends double clicks and
 * the three buttons to virtual hooks that each page overrides. List rows and m_items are filled in
 * the same order, so a row number is an index into m_items, and chooseRow turns a row into the
 * item passed to onItemChosen.
 */
#include "ActionPageBase.h"
#include "ui_ActionPageForm.h"

#include <QEvent>
#include <QLocale>

namespace {
// Light text on the library tab's dark background.
const char *const kPageStyle =
    "QLabel#labelTitle { color: #ffffff; font-size: 15px; font-weight: bold; }"
    "QLabel#labelHint { color: #b8b8b8; }"
    "QListWidget { background-color: #1b1b1b; alternate-background-color: #222222; color: #d3d3d3;"
    " border: 1px solid #333333; }"
    "QListWidget::item:selected { background-color: #375270; color: #ffffff; }"
    "QPushButton { color: #d3d3d3; background-color: #333333; border: 1px solid #4a4a4a; border-radius: 3px;"
    " padding: 2px 10px; }"
    "QPushButton:hover { background-color: #375270; }"
    "QPushButton:disabled { color: #666666; background-color: #2a2a2a; }";
} // namespace

ActionPageBase::ActionPageBase(QWidget *parent) : QWidget(parent), m_form(new Ui::ActionPageForm)
{
    m_form->setupUi(this);
    setStyleSheet(QString::fromLatin1(kPageStyle));
    m_form->pbOpen->setEnabled(false);
    connect(m_form->listActions, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { chooseRow(m_form->listActions->row(item)); });
    // Details is enabled only while a row is current, since -1 means none.
    connect(m_form->listActions, &QListWidget::currentRowChanged, this,
            [this](int row) { m_form->pbOpen->setEnabled(row >= 0); });
    connect(m_form->pbOpen, &QPushButton::clicked, this, [this] { onOpen(); });
    connect(m_form->pbGoBack, &QPushButton::clicked, this, [this] { onGoBack(); });
    connect(m_form->pbMore, &QPushButton::clicked, this, [this] { onMore(); });
}

ActionPageBase::~ActionPageBase() = default;

int ActionPageBase::currentRow() const
{
    return m_form->listActions->currentRow();
}

void ActionPageBase::setItems(const QList<ActItemData> &items)
{
    m_items = items;
    QListWidget *list = m_form->listActions;
    list->clear();
    const QLocale locale;
    for (const ActItemData &item : items) {
        QString text = item.m_sActName;
        // A size, formatted for the current locale, is appended only when it is positive.
        if (item.m_nActSize > 0)
            text += QStringLiteral("  (%1)").arg(locale.formattedDataSize(item.m_nActSize));
        list->addItem(text);
    }
    // The list was just refilled, so Details waits until the user picks a row again.
    m_form->pbOpen->setEnabled(false);
    updateHint();
}

void ActionPageBase::chooseRow(int row)
{
    // Rows out of range are ignored, such as -1 from currentRow when nothing is current.
    if (row >= 0 && row < m_items.size())
        onItemChosen(m_items.at(row));
}

void ActionPageBase::setTexts(const QString &title, const QString &emptyHint)
{
    m_form->labelTitle->setText(title);
    m_emptyHint = emptyHint;
    updateHint();
}

void ActionPageBase::showButtons(bool back, bool more)
{
    m_form->pbGoBack->setVisible(back);
    m_form->pbMore->setVisible(more);
}

void ActionPageBase::updateHint()
{
    // The hint appears only while the list is empty, showing whatever setTexts last stored.
    m_form->labelHint->setText(m_items.isEmpty() ? m_emptyHint : QString());
    m_form->labelHint->setVisible(m_items.isEmpty());
}

void ActionPageBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        // retranslateUi restores the form's own texts, so the page's title and hint must be
        // applied again after it.
        retranslatePage();
    }
    QWidget::changeEvent(event);
}
