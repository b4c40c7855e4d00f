#pragma once

// Installs the message handler under which a warning from a quill.* category or from qt.modeltest
// fails the running test, unless a CExpectWarning declared it.
void InstallTestMessageHandler();
