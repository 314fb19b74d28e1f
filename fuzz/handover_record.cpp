// The record a second start hands over: a record that decodes encodes and decodes to the same.
#include "FuzzSupport.h"
#include "core/QVProxyWnd.h"

using qv::CQVProxyWindow;
using qv::THandoverRecord;

static int HandoverRecord(const uint8_t* data, size_t size) {
    THandoverRecord record;
    if (!CQVProxyWindow::DecodeRecord(fuzz::Bytes(data, size), record))
        return 0;
    THandoverRecord back;
    fuzz::Check(CQVProxyWindow::DecodeRecord(CQVProxyWindow::EncodeRecord(record), back),
                "a record re-encodes");
    fuzz::Check(back.dwData == record.dwData && back.CurrentDir == record.CurrentDir &&
                    back.Arguments == record.Arguments && back.Focus == record.Focus &&
                    back.ActivationToken == record.ActivationToken,
                "a re-encoded record decodes the same");
    return 0;
}

QV_FUZZ_TARGET(handover_record, HandoverRecord);
