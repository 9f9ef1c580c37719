#pragma once
// A push button whose icon is an animation (a GIF), scaled to the button.
#include <QPushButton>
#include <QSize>

class QMovie;

class MovieButton : public QPushButton
{
    Q_OBJECT
public:
    explicit MovieButton(QWidget *parent = nullptr);
    ~MovieButton() override;

    // Loads the animation of path (when it is another one) and starts it.
    void setMovieFile(const QString &path);
    // Starts or stops the animation; nothing without one.
    void setMovieRunning(bool run);
    bool isMovieRunning() const;
    QString movieFile() const { return m_path; }

public slots:
    void onIconChged(int frame);

private:
    QMovie *m_movie = nullptr; // a child; a new file replaces it
    QString m_path;
    QSize m_iconSize;
};
