#pragma once
// The tree of one template folder: a folder item with one child item per
// template file. Pressing a template item reads its file; dragging it then
// carries the template's group data as "TemplateAction" (the MIME text is the
// template's name). A template whose file is missing or invalid starts no
// drag.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

class QMimeData;

class CTemplateActTreeWdg : public QTreeWidget
{
    Q_OBJECT
public:
    // Role of a template item's data that holds the path of its file.
    static constexpr int kPathRole = Qt::UserRole + 1;

    CTemplateActTreeWdg(const QString &templateDir, QWidget *parent = nullptr);
    ~CTemplateActTreeWdg() override;

    QString TemplateDir() const { return m_templateDir; }
    // Rebuilds the tree: a folder item, when paths is not empty, holding one
    // item per path named after the file (its name without ".tpl").
    void Fill(const QStringList &paths);
    // The template item of path, or null.
    QTreeWidgetItem *ItemForPath(const QString &path) const;
    static bool IsTemplateItem(const QTreeWidgetItem *item);

    // Reads the template of item as a press does; true when it is valid.
    // An invalid file is reported with a warning and clears the template.
    bool ReadTemplateOf(QTreeWidgetItem *item);
    const QByteArray &TemplateData() const { return m_templateData; }
    const QString &TemplateName() const { return m_templateName; }
    // The drag data of the last template read, or null when none is ready.
    QMimeData *CreateDragData() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Runs the drag of data (taken over) modally.
    virtual void ExecDrag(QMimeData *data);

private:
    int m_pressX = 0;
    int m_pressY = 0;
    QTreeWidgetItem *m_pPressedItem = nullptr;
    QByteArray m_templateData;
    QString m_templateName;
    QString m_templateDir;
};

// The built-in templates.
class DefTreeWidget : public CTemplateActTreeWdg
{
    Q_OBJECT
public:
    explicit DefTreeWidget(QWidget *parent = nullptr);
};

// The user's templates.
class CusTreeWidget : public CTemplateActTreeWdg
{
    Q_OBJECT
public:
    explicit CusTreeWidget(QWidget *parent = nullptr);
};
