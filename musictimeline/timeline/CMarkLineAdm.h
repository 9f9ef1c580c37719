#pragma once
// The timeline's mark lines: owns their container, wraps every addition and
// deletion in an undo operation, answers hit tests and draws the visible lines.
#include <QObject>
#include <memory>

class CMarkLine;
class CMarkLineContainer;
class IOperation;
class QPixmap;

class CMarkLineAdm : public QObject
{
    Q_OBJECT
public:
    explicit CMarkLineAdm(QObject *parent = nullptr);
    ~CMarkLineAdm() override;

    void SetLineWidth(int width) { m_nLineWidth = width; }
    void SetLineHeight(int height) { m_nLineHeight = height; }
    int GetLineWidth() const { return m_nLineWidth; }
    int GetLineHeight() const { return m_nLineHeight; }

    // A new line of type (1 frame mark, 2 group mark) at timeMs, as one undoable step.
    bool AddMarkLine(int type, double timeMs, QObject *parent);
    // Removes every selected line, as one undoable step.
    void DeleteSelectedLines();
    bool HasPressedLine() const;
    void ClearLineStates();
    // Pressed lines go back to normal; selected lines stay selected.
    void ReleasePressedLines();
    // Selects the lines inside [fromMs, toMs]; the others keep their state.
    void SelectLines(double fromMs, double toMs);
    // First line under the cursor at timeMs, or null.
    CMarkLine *HitTest(double timeMs, double pixelsPerMs) const;
    // Moves the pressed and selected lines; offsets below 1 ms move nothing.
    void MoveLines(double offsetMs);
    // Draws the lines of [startMs, endMs] across the pixmap's width.
    void DrawLines(double startMs, double endMs, QPixmap *pixmap) const;
    // Replaces the lines by copies of source's (nothing for null); none of
    // them comes back pressed.
    void RestoreLines(const CMarkLineContainer *source);
    void SnapshotBefore(IOperation *operation) const;
    void SnapshotAfter(IOperation *operation) const;

    const CMarkLineContainer *GetContainer() const { return m_pContainer.get(); }

private:
    int m_nLineWidth = 1;
    int m_nLineHeight = 20;
    std::unique_ptr<CMarkLineContainer> m_pContainer;
};
