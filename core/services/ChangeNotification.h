#pragma once

// The program-wide change notification: pages, panes and editors that show shared state register a
// callback under a mask of change kinds, and whoever changes that state broadcasts its kind. It lives
// in core because the modules that broadcast (options, analysis information, photo and control-system
// editors, the document's open and close) sit below the application shell.
//
// Entries keep their registration order. Everything runs on the user-interface thread; a callback
// must not register or unregister while a broadcast runs.

namespace ChangeKinds {
constexpr unsigned OPTIONS = 1;
constexpr unsigned ANALYSIS_INFO = 2;
constexpr unsigned ANALYSIS_PROPERTIES = 4;
constexpr unsigned HIDDEN_ITEMS = 8;
constexpr unsigned NAVIGATION_PANE = 16;
constexpr unsigned DOCUMENT_REPLACED = 64; // a document is being opened or closed
constexpr unsigned CONTROL_SYSTEMS = 256;
constexpr unsigned PHOTO_SETS = 512;
constexpr unsigned ALL = 0xFFFF; // what the pages of the main sheet register with
} // namespace ChangeKinds

// Called with the broadcast mask and the context given at registration.
using ChangeCallback = void (*)(unsigned mask, void *context);

// Appends an entry.
void RegisterChangeCallback(unsigned mask, ChangeCallback callback, void *context);

// Removes the latest entry whose callback and context both match (the mask is not compared); nothing
// when none matches.
void UnregisterChangeCallback(unsigned mask, ChangeCallback callback, void *context);

// Calls every entry whose mask shares a bit with mask, in registration order.
void BroadcastChange(unsigned mask);
