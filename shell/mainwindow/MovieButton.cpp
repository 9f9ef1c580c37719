/*
 * Plays a GIF through a QMovie and repaints the button's icon on every frame. Each frame is drawn
 * into a transparent pixmap the size of the button, as measured at the first frame after loading.
 * setMovieFile builds a new movie only for a new path, or when none exists yet.
 */
#include "MovieButton.h"

#include <QMovie>
#include <QPainter>
#include <QPixmap>

MovieButton::MovieButton(QWidget *parent) : QPushButton(parent) {}

MovieButton::~MovieButton() = default;

void MovieButton::setMovieFile(const QString &path)
{
    // Loading the same path again only restarts the existing movie; the old movie is deleted
    // first, and deleting a null pointer does nothing.
    if (path != m_path || !m_movie) {
        delete m_movie;
        m_path = path;
        m_movie = new QMovie(path, QByteArray(), this);
        // An invalid size makes the next frame measure the button again for the new animation.
        m_iconSize = QSize();
        connect(m_movie, &QMovie::frameChanged, this, &MovieButton::onIconChged);
    }
    if (m_movie->state() != QMovie::Running)
        m_movie->start();
}

void MovieButton::setMovieRunning(bool run)
{
    if (!m_movie)
        return;
    const bool running = m_movie->state() == QMovie::Running;
    if (run && !running)
        m_movie->start();
    else if (!run && running)
        m_movie->stop();
}

bool MovieButton::isMovieRunning() const
{
    return m_movie && m_movie->state() == QMovie::Running;
}

void MovieButton::onIconChged(int)
{
    if (!m_movie)
        return;
    // The size is taken once per animation, so the icon does not drift while
    // the button's style changes.
    if (!m_iconSize.isValid())
        m_iconSize = size();
    // The frame is scaled into the remembered size, so a GIF of any resolution fills the button.
    QPixmap icon(m_iconSize);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(0, 0), m_iconSize), m_movie->currentPixmap());
    painter.end();
    setIcon(QIcon(icon));
}
