#pragma once
// What the workstation server looks up in the card file's lists: the customer a login names, the
// machine a host name names, the machine's settings as "Config " sends them, and a stored time of
// day. A block's lines are read as the core reads them (blocks::FieldLines): a short block (a
// hand-edited file) never lends a line of the next one.
#include <QString>
#include <optional>
#include "manager/core/blocks.h"
#include "manager/core/recordlist.h"
#include "platform/rtl.h"

namespace server {

// The customer a workstation's login names: the first customer block, in list order, whose login
// lower-cased (a to z) is `login` lower-cased; its lines up to the total minutes. The empty login
// is nobody's, whatever blocks hold an empty one. Login and connect both find the customer here.
std::optional<blocks::Fields> CustomerOfLogin(const RecordList& customers, const QString& login);

// The machine whose computer name is `host`, case ignored (a to z), whole names only; the empty
// name is nobody's. `ordinal` is its place among the machine blocks, which is its room item and
// its byte of Occupation.
struct Machine {
    int ordinal = -1;
    blocks::Fields fields;  // up to the last setting
};
std::optional<Machine> MachineOfHost(const RecordList& machines, const QString& host);

// The ten settings as sent in "Config ": "Y" only for a line that is exactly "Y", "N" for any
// other line and for a line the block does not have.
QString ChaineConfig(const blocks::Fields& machine);

// A stored time of day that reads; the blank form ("  :  ") and any text that does not read as
// a time count as no time.
bool ReadTime(const QString& text, rtl::TDateTime& t);

}  // namespace server
