#pragma once
// The program's push button: a QPushButton that paints its style-sheet
// background and re-applies its text (given as a source text with a
// translation context) when the application language changes.
#include "kmolib_global.h"
#include <QElapsedTimer>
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

    // Guard against repeated clicks: once enabled, a click within ms of the
    // previous one is swallowed.
    void setPressInterval(int ms) { m_pressInterval = ms; }
    int pressInterval() const { return m_pressInterval; }
    void enablePressInterval(bool enable) { m_pressIntervalEnabled = enable; }
    bool isPressIntervalEnabled() const { return m_pressIntervalEnabled; }

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool withinPressInterval() const;

    int m_pressInterval = 0;
    bool m_pressIntervalEnabled = false;
    QElapsedTimer m_lastClick;

    const char *m_context = nullptr;
    const char *m_sourceText = nullptr;
};
