#pragma once
// The application details file (the identifier followed by "_A.xml"): the selected application's
// fields as child elements of the root `application`. Nothing reads it back.

#include "records/recordfiles.h"

namespace ZQ {

// Writes the details file of the selected application; both main tables are disabled meanwhile and
// enabled afterwards, whatever happens.
WriteResult xml_create_applications();

} // namespace ZQ
