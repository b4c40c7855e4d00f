#pragma once

class QWidget;

// Saves the active checklist's pending changes at exit. While the save fails, the reason is shown
// with Retry and Discard; false when the changes were discarded.
bool ShutdownActiveChecklistAsking(QWidget *parent);
