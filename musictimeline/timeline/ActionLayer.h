#pragma once
// Draws the motion layer's action groups onto the timeline: the group row
// (one block per group with its name) and the frame row (each group's
// outline, the dividers between its frames and the frame under the play
// cursor). Keeps the ids of the groups drawn highlighted.
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>

class QFontMetrics;
class QPixmap;
class CActionBlockDataManager;
class MP3Widget;

class ActionLayer : public QObject
{
    Q_OBJECT
public:
    explicit ActionLayer(MP3Widget *view);
    ~ActionLayer() override;

    void SetDataManager(CActionBlockDataManager *manager) { m_pDataManager = manager; }
    CActionBlockDataManager *GetDataManager() const { return m_pDataManager; }

    bool IsHighlighted(int groupId) const { return m_listHighlighted.contains(groupId); }
    void AddHighlighted(int groupId);
    void AddHighlightedList(const QList<int> &groupIds);
    void ClearHighlighted() { m_listHighlighted.clear(); }
    const QList<int> &Highlighted() const { return m_listHighlighted; }

public slots:
    void OnDrawActionGroup(QPixmap *pixmap);
    void onDrawActionFrame(QPixmap *pixmap);

private:
    // True when a name elided to width pixels is surely empty, so that it
    // need not be laid out; widths of names are remembered for the font.
    bool NameSurelyHidden(const QString &name, int width, const QFont &font, const QFontMetrics &metrics);

    static constexpr int kMaxRememberedNames = 200000;
    CActionBlockDataManager *m_pDataManager = nullptr;
    MP3Widget *m_pView = nullptr;
    QList<int> m_listHighlighted;
    QHash<QString, int> m_nameWidths;
    QFont m_nameWidthsFont;
};
