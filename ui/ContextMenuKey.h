#pragma once

// Shift+F10 opens the context menu of the focused control wherever the Menu key does: the key press
// becomes the keyboard's context-menu event, at the place the Menu key gives it (the current item of a
// list or tree, the cursor of an edit). Installed once for the whole application; later calls do
// nothing.
void EnableShiftF10ContextMenus();
