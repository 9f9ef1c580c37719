#pragma once
// Single-instance application: the first process started with an id owns it;
// later starts with the same id find it running and can send it a message,
// which raises the first instance's activation window.
//
// Ownership is a lock file (stale locks of crashed processes are taken over)
// and the channel a local socket, both named from the id and the user.
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLocalServer;
class QLockFile;

class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(const QString &appId, int &argc, char **argv);
    ~QtSingleApplication() override;

    // True when another process owns this id.
    bool isRunning() const;
    QString id() const { return m_id; }

    // Sends message to the running instance; false when none answered in time.
    bool sendMessage(const QString &message, int timeout = 5000);

    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const { return m_window; }

    // Makes this process the owner once the running instance has ended
    // (waits at most timeout ms for its lock): for a start whose message
    // went unanswered because that instance was closing. True when this
    // process owns the id now.
    bool takeOver(int timeout);

    // The name of the local channel and the lock file for an id (exposed
    // for tests).
    static QString channelName(const QString &appId);
    static QString lockFilePath(const QString &appId);

public slots:
    void activateWindow();

signals:
    void messageReceived(const QString &message);

private:
    void startServer();
    void onNewConnection();

    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    bool m_primary = false;
    QLocalServer *m_server = nullptr;
    QPointer<QWidget> m_window;
    bool m_activateOnMessage = true;
};
