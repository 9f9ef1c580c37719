/*
 * The options area: a widget holding one empty inner child, which remembers a single current
 * options handler and forwards the timeline selection to it. The handler is only borrowed.
 * SetOptionHandler replaces it, ClearOptionHandler drops it, and RemoveOptionHandler drops it only
 * when it is the one named. While no handler is set, SetActionBlockDataManager does nothing.
 */
#include "CUILayerOptions.h"

#include "ILayerOptionHandler.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

bool CreateLayerOption(ILayerOption **out)
{
    if (!out)
        return false;
    auto *options = new (std::nothrow) CUILayerOptions;
    if (!options)
        return false;
    *out = options;
    return true;
}

CUILayerOptions::CUILayerOptions(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CUILayerOptions"));
    resize(800, 450);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("OptionImpWidget"));
    column->addWidget(inner);
}

CUILayerOptions::~CUILayerOptions() = default;

bool CUILayerOptions::Connect(QWidget *)
{
    // The parent is ignored; connecting only resets the handler to none.
    m_pOptionHandler = nullptr;
    return true;
}

void CUILayerOptions::Disconnect()
{
    disconnect();
    // Drops Qt connections, then deletes itself; the owner has already cleared its pointer.
    delete this;
}

QWidget *CUILayerOptions::GetWidget()
{
    return this;
}

void CUILayerOptions::SetOptionHandler(ILayerOptionHandler *handler)
{
    m_pOptionHandler = handler;
}

ILayerOptionHandler *CUILayerOptions::GetOptionHandler()
{
    return m_pOptionHandler;
}

void CUILayerOptions::SetActionBlockDataManager(CActionBlockDataManager *manager, int groupId, int frameIndex)
{
    if (m_pOptionHandler)
        m_pOptionHandler->SetActionBlockDataManager(manager, groupId, frameIndex);
}

void CUILayerOptions::ClearOptionHandler()
{
    m_pOptionHandler = nullptr;
}

void CUILayerOptions::RemoveOptionHandler(ILayerOptionHandler *handler)
{
    // Removing a handler that is not current leaves the current one in place, so a late removal
    // from an old panel cannot clear a newer one.
    if (m_pOptionHandler == handler)
        m_pOptionHandler = nullptr;
}

void CUILayerOptions::paintEvent(QPaintEvent *)
{
    // Drawing PE_Widget makes style-sheet backgrounds apply to this QWidget subclass.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
