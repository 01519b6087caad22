#pragma once

class QWidget;

// Watches a window for its first paint, then prints "first_frame_ms=<ms since the process
// started> peak_rss_kb=<VmHWM>" and quits the application.
void reportFirstFrame(QWidget* window);
