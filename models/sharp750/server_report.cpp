#include "models/sharp750/server_report.h"

KV_DEFINE_OBJECT(tEcrRptSharp750SrvrTrans)
