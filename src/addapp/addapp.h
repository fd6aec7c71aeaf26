#pragma once
// The action of the add sheet's buttons: Cancel closes the sheet; Add checks the identifier, asks the
// store's lookup service and, when the store knows the application, adds it: its row once the index
// file lists it, its artwork (or a word on why there is none), the sidebar, the details file, the
// selection, the notification. Whatever happens, the run ends with both main tables enabled (unless a review fetch
// holds them).

class W3;

namespace ZQ {

// The Add command: shows the sheet over the main window and returns at once; a sheet already
// shown is brought forward.
void message_add_app();

void addApplication(W3 &sheet);
// Cancel closes the sheet, whose close enables the tables.
void cancelAddition(W3 &sheet);
// Both main tables enabled again: at the end of every run of Add, and when the sheet closes, however
// it is closed.
void enableMainTables();

// Whether a run of Add has not yet ended, and whether it waits for the store meanwhile.
bool addRunning();
bool addWaitsForStore();

} // namespace ZQ
