// Resources of the host's UI tests, numbered clear of the module's.
#pragma once

#define IDD_UI_MAIN 9001
#define IDD_UI_SECOND 9002
#define IDD_UI_LACKING 9003

#define IDS_UI_CLASS 9300
#define IDS_UI_MAIN_TITLE 9301
#define IDS_UI_SECOND_TITLE 9302

// Controls of the main rollout; the edit and spin ids of a number are passed as a pair to one
// spinner.
#define IDC_UI_FLOAT_EDIT 9101
#define IDC_UI_FLOAT_SPIN 9102
#define IDC_UI_INT_EDIT 9103
#define IDC_UI_INT_SPIN 9104
#define IDC_UI_LENGTH_EDIT 9105
#define IDC_UI_LENGTH_SPIN 9106
#define IDC_UI_CHOICE 9107
#define IDC_UI_CHECK 9108
#define IDC_UI_LOCK 9109
#define IDC_UI_COLOR 9110
#define IDC_UI_TEXT 9111
#define IDC_UI_MAP 9112
#define IDC_UI_NODE 9113

#define IDC_UI_AMOUNT_EDIT 9201
#define IDC_UI_AMOUNT_SPIN 9202
// The frame in the second rollout that CurveProc looks up to hold the curve control.
#define IDC_UI_CURVE 9203
