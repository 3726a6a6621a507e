// Numbers of the program's resources and commands, shared by vantrel.rc
// and the code.
#pragma once

// Resources
#define IDS_APP_TITLE 103
#define IDI_VANTREL 107
#define IDR_ACCELERATORS 109
#define IDR_MAINMENU 2000

// The toolbar's button icons (24 x 24, drawn by resources/tools/draw_toolbar_icons.py)
#define IDI_TB_OPEN 136
#define IDI_TB_SAVE_ALL 138
#define IDI_TB_NEW_PROJECT 140
#define IDI_TB_NEW_SOURCE 142
#define IDI_TB_CUT 144
#define IDI_TB_COPY 145
#define IDI_TB_PASTE 146
#define IDI_TB_SAVE 147
#define IDI_TB_BUILD 148
#define IDI_TB_PREV 150
#define IDI_TB_NEXT 151
#define IDI_TB_UNDO 155
#define IDI_TB_REDO 157
#define IDI_TB_INDENT_MORE 166
#define IDI_TB_INDENT_LESS 167
#define IDI_TB_COMMENT 168
#define IDI_TB_UNCOMMENT 169
#define IDI_TB_OPTIONS 170

// Dialog templates
#define IDD_OPTIONS 134
#define IDD_CONFIGURATION_MANAGER 152
#define IDD_NEW_PROJECT 153
#define IDD_GOTO_LINE 180
// A breakpoint's condition and hit count
#define IDD_BREAKPOINT 205
#define IDD_FIND_IN_FILES 181
#define IDD_ADD_NEW_ITEM 190
#define IDD_PROJECT_PROPERTIES 195

// The New Project dialog's template pictures
#define IDI_TEMPLATE_CONSOLE 160
#define IDI_TEMPLATE_LIBRARY 161
#define IDI_TEMPLATE_MODULE 162
#define IDI_TEMPLATE_STATIC_LIBRARY 163

// Controls of the Options dialog
#define IDC_COMPILER_PARAMS 1000
#define IDC_THEME 1001
#define IDC_LINKER_PARAMS 1009
#define IDC_OPTIONS_TREE 1010
#define IDC_LAUNCHER 1401
#define IDC_DISTCC_HOSTS 1403
#define IDC_BUILD_JOBS 1405

// Controls of the Configuration Manager dialog
#define IDC_CONFIGURATION 1001
#define IDC_PLATFORM 1002
#define IDC_PROJECT_CONTEXTS 1003

// Controls of the New Project dialog
#define IDC_PROJECT_NAME 1000
#define IDC_SOLUTION_NAME 1001
#define IDC_LOCATION 1002
#define IDC_TEMPLATE_LIST 1004
#define IDC_TEMPLATE_TREE 1005
#define IDC_BROWSE 1006
#define IDC_ADD_TO_SOLUTION 1007
#define IDC_ADD_TO_SVN 1008

// Controls of the Go to Line dialog
#define IDC_GOTO_LINE 1000
#define IDC_GOTO_LINE_LABEL 1001
#define IDC_BREAKPOINT_CONDITION 1382
#define IDC_BREAKPOINT_HITS 1383
#define IDC_BREAKPOINT_CONDITION_LABEL 1384
#define IDC_BREAKPOINT_HITS_LABEL 1385
// Controls of the Find in files dialog
#define IDC_FIND_TEXT 1200
#define IDC_MATCH_CASE 1201
#define IDC_WHOLE_WORD 1202
#define IDC_LOOK_IN 1203
#define IDC_FIND_FOLDER 1204
#define IDC_FIND_BROWSE 1205
// Controls of the Add new item dialog
#define IDC_ITEM_KIND 1300
#define IDC_ITEM_NAME 1301
#define IDC_ITEM_FOLDER 1302

// Controls of the Project Properties dialog
#define IDC_PROP_KIND 1320
#define IDC_PROP_C_STANDARD 1321
#define IDC_PROP_CXX_STANDARD 1322
#define IDC_PROP_DEPENDS 1323
#define IDC_PROP_CONFIGURATION 1324
#define IDC_PROP_INCLUDES 1325
#define IDC_PROP_DEFINES 1326
#define IDC_PROP_COMPILER_FLAGS 1327
#define IDC_PROP_LINKER_FLAGS 1328
#define IDC_PROP_LIBRARIES 1329
#define IDC_PROP_RUN_FOLDER 1330
#define IDC_PROP_RUN_BROWSE 1331
#define IDC_PROP_RUN_ARGUMENTS 1332

// Commands of the main menu and the accelerators
#define IDM_ABOUT 32
#define IDM_EXIT 105
#define IDM_OPTIONS 133
// The panes' caption close buttons
#define IDM_CLOSE_EXPLORER 152
#define IDM_CLOSE_OUTPUT 153
#define IDM_STATUS_BAR 154
#define IDM_CLASS_WIZARD 155
#define IDM_ADD_NEW_ITEM 156
#define IDM_ADD_EXISTING_ITEM 157
#define IDM_PROPERTIES 158
#define IDM_VIEW_EXPLORER 2010
#define IDM_VIEW_OUTPUT 2020
#define IDM_OPEN_FILE 32776
#define IDM_NEW_FILE 32777
#define IDM_SAVE 32778
#define IDM_SAVE_AS 32786
#define IDM_FORMAT_DOCUMENT 32792
#define IDM_RUN 32803
#define IDM_CPP_REFERENCE 32808
#define IDM_SHOW_START_PAGE 32810
#define IDM_ADD 32812
#define IDM_CLOSE 32813
#define IDM_CLOSE_SOLUTION 32814
#define IDM_RECENT_FILES 32815
#define IDM_RECENT_PROJECTS 32816
// The entries of the two recent lists: files, then solutions, ten each
#define IDM_RECENT_FILE_FIRST 33000
#define IDM_RECENT_SOLUTION_FIRST 33010
#define IDM_SAVE_ALL 32818
#define IDM_CUT 32819
#define IDM_COPY 32820
#define IDM_PASTE 32821
#define IDM_NEW_PROJECT 32826
#define IDM_OPEN_PROJECT 32827
#define IDM_UNDO 32828
#define IDM_REDO 32829
#define IDM_CPP_STATUS 32831
#define IDM_TOOLCHAIN 32960
#define IDM_BUILD 32835
#define IDM_DEBUG 32840
#define IDM_BUILD_AND_RUN_FILE 32842
#define IDM_COMPILE_FILE 32843
#define IDM_DEBUG_FILE 32845
#define IDM_BUILD_SOLUTION 32846
#define IDM_REBUILD_SOLUTION 32848
#define IDM_CLEAN_SOLUTION 32849
#define IDM_DEPLOY_SOLUTION 32850
#define IDM_STOP_BUILD 32851
// The last build's diagnostics, one after the other
#define IDM_NEXT_ERROR 32920
#define IDM_PREVIOUS_ERROR 32921
// The debugger: its commands while a session runs, and breakpoints
#define IDM_DEBUG_CONTINUE 32940
#define IDM_STEP_OVER 32941
#define IDM_STEP_INTO 32942
#define IDM_STEP_OUT 32943
#define IDM_RUN_TO_CURSOR 32944
#define IDM_DEBUG_PAUSE 32945
#define IDM_DEBUG_STOP 32946
#define IDM_TOGGLE_BREAKPOINT 32947
// The Debug pane's close button
#define IDM_CLOSE_DEBUG_PANE 32948
#define IDM_BREAKPOINT_CONDITION 32949
// Keyboard-only commands: the next and the previous document tab
#define IDM_NEXT_TAB 32880
#define IDM_PREVIOUS_TAB 32881
// Finding text and going to a line in the editor
#define IDM_GOTO_LINE 32870
#define IDM_FIND 32871
#define IDM_REPLACE 32872
#define IDM_FIND_NEXT 32873
#define IDM_FIND_PREVIOUS 32874
// The toolbar's Prev and Next, also Alt+Left and Alt+Right.
#define IDM_PREV 11
#define IDM_NEXT 22
#define IDM_FIND_IN_FILES 32875
// Code intelligence: where a name is defined, declared and used, and the
// symbols of the file
#define IDM_GOTO_DEFINITION 32930
#define IDM_GOTO_DECLARATION 32931
#define IDM_FIND_REFERENCES 32932
#define IDM_FILE_SYMBOLS 32933

// Commands on the selected lines: the toolbar's buttons and Ctrl+/
#define IDM_INDENT 110
#define IDM_UNCOMMENT 113
#define IDM_OUTDENT 32793
#define IDM_COMMENT 32794
#define IDM_TOGGLE_COMMENT 32876

// A project's files: the explorer's context menus and the File menu
#define IDM_COMPILE_PROJECT 32900
#define IDM_BUILD_PROJECT 32901
#define IDM_REMOVE_FROM_PROJECT 32902
#define IDM_ADD_EXISTING_PROJECT 32903
#define IDM_NEW_FROM_SOURCES 32904
#define IDM_OPEN_PROJECT_FILE 32905
