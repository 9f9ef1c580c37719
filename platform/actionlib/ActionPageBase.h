#pragma once
// Common body of the action library's pages: a title, a hint, a list of
// actions and a row of buttons (back, more, details). A page fills the list
// and decides what its buttons and a chosen action do.
#include "ActItemData.h"

#include <QList>
#include <QWidget>
#include <memory>

namespace Ui {
class ActionPageForm;
}

class ActionPageBase : public QWidget
{
    Q_OBJECT
public:
    explicit ActionPageBase(QWidget *parent = nullptr);
    ~ActionPageBase() override;

    // Shows items; the hint text when there is none.
    void setItems(const QList<ActItemData> &items);
    const QList<ActItemData> &items() const { return m_items; }
    Ui::ActionPageForm *form() const { return m_form.get(); }
    // Chooses the item at row as the user would (double click or Details).
    void chooseRow(int row);

protected:
    virtual void onItemChosen(const ActItemData &item) = 0;
    virtual void onGoBack() {}
    virtual void onMore() {}
    // The details button; by default chooses the current row.
    virtual void onOpen() { chooseRow(currentRow()); }
    int currentRow() const;
    // Re-applies the page's own texts (title, hint, buttons shown).
    virtual void retranslatePage() = 0;
    void changeEvent(QEvent *event) override;
    // Sets the title and the text shown when the list is empty.
    void setTexts(const QString &title, const QString &emptyHint);
    void showButtons(bool back, bool more);

private:
    void updateHint();

    std::unique_ptr<Ui::ActionPageForm> m_form;
    QList<ActItemData> m_items;
    QString m_emptyHint;
};
