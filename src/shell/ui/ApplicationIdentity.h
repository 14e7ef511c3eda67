#pragma once

/// What the desktop knows the program by: its name, its desktop entry and its icon, set once
/// at start. No display name is set: the platform would append it to every window title, and
/// each window's title reads exactly as the program gives it.
void applyApplicationIdentity();
