// Fuzzes the account service's reply reader and the token masking of the
// profile log line.
#include "AccountReply.h"
#include "AccountRequestBody.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const char *text = reinterpret_cast<const char *>(data);
    AccountReply reply;
    if (reply.parse(text, qint64(size))) {
        bool status = false;
        reply.status(status);
        int code = 0;
        reply.infoCode(code);
        AccountUser user;
        bool hasRecord = false;
        reply.user(user, hasRecord);
    }
    maskTokenValues(QString::fromUtf8(text, int(size)));
    return 0;
}
