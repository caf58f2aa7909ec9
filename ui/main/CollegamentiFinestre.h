#pragma once
// Connects the main window's menu commands to the windows that other modules own (printer
// set-up, online update, browser, reference tables, help) and F1 to the help viewer.

class frmMain;

void gfCollegaFinestre(frmMain& finestra);
