#pragma once
// The program's push button: a QPushButton that paints its style-sheet
// background and re-applies its text (given as a source text with a
// translation context) when the application language changes.
#include "kmolib_global.h"
#include <QPushButton>

class KMOLIB_EXPORT KVXPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit KVXPushButton(QWidget *parent = nullptr);
    explicit KVXPushButton(const QString &text, QWidget *parent = nullptr);
    ~KVXPushButton() override;

    // The text is the translation of sourceText in context; it follows
    // language changes.
    void setTranslatedText(const char *context, const char *sourceText);

protected:
    void changeEvent(QEvent *event) override;

private:
    const char *m_context = nullptr;
    const char *m_sourceText = nullptr;
};
