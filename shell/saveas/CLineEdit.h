#pragma once
// A line edit that refuses forbidden characters and keeps its text within a
// pixel width: an offending character before the cursor is removed as soon
// as it is typed or pasted.
#include <QLineEdit>

class CLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CLineEdit(QWidget *parent = nullptr);
    ~CLineEdit() override;

    void setForbiddenChars(const QString &chars);
    QString forbiddenChars() const { return m_forbidden; }
    int maxTextWidth() const { return m_maxTextWidth; }

private slots:
    void onTextChanged(const QString &text);

private:
    // Removes the character before the cursor (the last one when the cursor
    // is at the start) and sets the shortened text.
    void removeBeforeCursor(const QString &text);

    bool m_limitWidth = true;
    int m_maxTextWidth = 300; // pixels
    int m_maxChars = -1;      // own character limit, -1 = none
    QString m_forbidden;
};
