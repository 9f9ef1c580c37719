#pragma once
// The preferences dialog: a page list on the left (Language, Robot type) and
// the selected page on the right. "Conform" stores and applies both choices,
// "Cancel" and the close button of the title strip discard them.
#include "CKVXDialog.h"

#include <memory>

class LanguageSettingWidget;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class robotTypeSettingWdg;

namespace Ui {
class dialogsetting;
}

class SettingDialog : public CKVXDialog
{
    Q_OBJECT
public:
    SettingDialog(const QString &settingsFile, QWidget *parent = nullptr);
    ~SettingDialog() override;

    void loadSettings(const QString &settingsFile);
    void retranslateUi() override;

    Ui::dialogsetting *form() const { return m_ui.get(); }
    QListWidget *pageList() const { return m_plistWidget; }
    QStackedWidget *pageStack() const { return m_pStackWidget; }
    LanguageSettingWidget *languagePage() const { return m_languagePage; }
    robotTypeSettingWdg *robotTypePage() const { return m_robotTypePage; }

public slots:
    void slotItemClicked(QListWidgetItem *item);
    void slotOnClickedSave();
    void slotOnClickedCancel();
    void slotOnClickedClosed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addPage(QWidget *page, const QString &text);
    void applyPageTexts();

    std::unique_ptr<Ui::dialogsetting> m_ui;
    QString m_settingsFile;
    QPoint m_dragOffset{-1, -1};
    QListWidget *m_plistWidget = nullptr;
    QStackedWidget *m_pStackWidget = nullptr;
    LanguageSettingWidget *m_languagePage = nullptr;
    robotTypeSettingWdg *m_robotTypePage = nullptr;
};
