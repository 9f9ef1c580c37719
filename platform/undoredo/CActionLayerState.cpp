#include "CActionLayerState.h"

#include "CActionBlockDataManager.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

CActionLayerState::CActionLayerState(std::vector<QByteArray> groups) : m_groups(std::move(groups)) {}

CActionLayerState::~CActionLayerState() = default;

std::shared_ptr<const CActionLayerState> CActionLayerState::Capture(const CActionBlockDataManager *layer)
{
    std::vector<QByteArray> groups;
    if (layer) {
        groups.reserve(size_t(layer->GetCount()));
        for (const CActionBlockGroupManager *group : layer->GetAllGroups())
            groups.push_back(group->Record());
    }
    return std::make_shared<const CActionLayerState>(std::move(groups));
}

namespace {
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    return a.constData() == b.constData() || a == b;
}
} // namespace

std::shared_ptr<const CActionLayerState>
CActionLayerState::ShareWith(std::shared_ptr<const CActionLayerState> state,
                             const std::shared_ptr<const CActionLayerState> &other)
{
    if (!state || !other || state == other)
        return state;
    const size_t common = std::min(state->m_groups.size(), other->m_groups.size());
    bool allShared = state->m_groups.size() == other->m_groups.size();
    std::vector<QByteArray> groups = state->m_groups;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i < common && sameBytes(groups[i], other->m_groups[i]))
            groups[i] = other->m_groups[i];
        else
            allShared = false;
    }
    if (allShared)
        return other;
    return std::make_shared<const CActionLayerState>(std::move(groups));
}

qint64 CActionLayerState::DataLength() const
{
    qint64 length = 8;
    for (const QByteArray &group : m_groups)
        length += 4 + group.size();
    return length;
}

void CActionLayerState::WriteTo(char *out) const
{
    qToLittleEndian<qint32>(qint32(DataLength()), out);
    qToLittleEndian<qint32>(GroupCount(), out + 4);
    char *at = out + 8;
    for (const QByteArray &group : m_groups) {
        qToLittleEndian<qint32>(group.size(), at);
        std::memcpy(at + 4, group.constData(), size_t(group.size()));
        at += 4 + group.size();
    }
}

QByteArray CActionLayerState::ToBytes() const
{
    QByteArray out(int(std::min<qint64>(DataLength(), 0x7fffffff)), Qt::Uninitialized);
    WriteTo(out.data());
    return out;
}

bool CActionLayerState::GetData(char **data, int &length) const
{
    if (!data)
        return false;
    // Written straight into the buffer handed out: one copy of the layer.
    length = int(std::min<qint64>(DataLength(), 0x7fffffff));
    *data = new char[size_t(length)];
    WriteTo(*data);
    return true;
}

const CActionBlockDataManager *CActionLayerState::DataManager() const
{
    if (!m_manager) {
        m_manager = std::make_unique<CActionBlockDataManager>();
        const QByteArray bytes = ToBytes();
        m_manager->SetData(bytes.constData(), bytes.size());
    }
    return m_manager.get();
}
