; The Windows installer of the Brimora bonus calculator: the program for the current user or all
; users, a Start-menu entry, and an uninstaller that leaves the user's settings in the registry.
; Neither replaces nor removes the files of a running program: both ask to close it first.
; makensis gets VERSION, PROGRAM_DIR (the folder with the programs), ICON, OUTFILE and PRODUCT_INFO
; (PUBLISHER and UPDATES_URL, in a UTF-8 file) from the build.
; A 64-bit installer for the 64-bit program; it also runs where wine has no 32-bit part.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define PRODUCT "BrimoraIncome"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PROGRAM "brimora-income.exe"
; Windows file names cannot hold a colon; the Start menu shows the entry's localized name instead.
!define SHORTCUT "Brimora - расчет бонусов.lnk"
!define ENTRY_NAME "Brimora: расчет бонусов"
!include "${PRODUCT_INFO}"

Name "Brimora: расчет бонусов"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

; How the uninstaller's last page ends: it says what became of the program, whatever happened.
Var UninstallEndTitle
Var UninstallEndText
Var UninstallAbortTitle
Var UninstallAbortText

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "$UninstallEndTitle"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "$UninstallEndText"
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "$UninstallAbortTitle"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "$UninstallAbortText"
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The buttons are Windows' own, "Повторить" or "Повтор" by the version: the questions name neither.
LangString CloseToUpdate ${LANG_RUSSIAN} "Программа «${ENTRY_NAME}» сейчас открыта, и ее нельзя \
обновить.$\r$\n$\r$\nЗакройте программу и повторите попытку или отмените установку: тогда \
останется прежняя версия."
LangString CloseToUninstall ${LANG_RUSSIAN} "Программа «${ENTRY_NAME}» сейчас открыта, и ее \
нельзя удалить.$\r$\n$\r$\nЗакройте программу и повторите попытку или отмените удаление: тогда \
программа останется на компьютере."
LangString CloseForOtherUsers ${LANG_RUSSIAN} "$\r$\n$\r$\nЕсли программа открыта у другого \
пользователя этого компьютера, закройте ее и там."
LangString UninstallCancelledTitle ${LANG_RUSSIAN} "Удаление отменено"
LangString UninstallCancelledText ${LANG_RUSSIAN} "Программа осталась на компьютере."
LangString StillRunning ${LANG_RUSSIAN} "Программа «${ENTRY_NAME}» еще открыта, и ее файлы \
нельзя удалить. Программа осталась на компьютере: закройте ее и запустите удаление снова."
LangString StillRunningTitle ${LANG_RUSSIAN} "Удаление прервано"
LangString StillRunningText ${LANG_RUSSIAN} "Программа еще открыта: закройте ее и запустите \
удаление снова."
LangString EndsAtRestartTitle ${LANG_RUSSIAN} "Удаление завершится после перезагрузки"
LangString EndsAtRestartText ${LANG_RUSSIAN} "Программа еще открыта: ее файлы будут удалены при \
перезагрузке компьютера."

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
    StrCpy $UninstallEndTitle "$(MUI_UNTEXT_FINISH_TITLE)"
    StrCpy $UninstallEndText "$(MUI_UNTEXT_FINISH_SUBTITLE)"
    StrCpy $UninstallAbortTitle "$(MUI_UNTEXT_ABORT_TITLE)"
    StrCpy $UninstallAbortText "$(MUI_UNTEXT_ABORT_SUBTITLE)"
FunctionEnd

; Sets $0 to 1 when the program or brimora-report in $INSTDIR runs, for any user of the computer:
; Windows opens the file of a running program for reading only.
!macro CHECK_FILE_IN_USE FILE
    ${If} ${FileExists} "${FILE}"
        ClearErrors
        FileOpen $1 "${FILE}" a
        ${If} ${Errors}
            StrCpy $0 1
        ${Else}
            FileClose $1
        ${EndIf}
    ${EndIf}
!macroend

; Asks with the question on the stack, for as long as the program runs, to close it. $0 is 0 once
; it is closed, 1 when the user cancels, and 1 at once in silent mode, where nobody could answer.
!macro DEFINE_ASK_TO_CLOSE_PROGRAM UN
Function ${UN}AskToCloseProgram
    Exch $2
    ${If} $MultiUser.InstallMode == "AllUsers"
        StrCpy $2 "$2$(CloseForOtherUsers)"
    ${EndIf}
    ${Do}
        StrCpy $0 0
        !insertmacro CHECK_FILE_IN_USE "$INSTDIR\${PROGRAM}"
        !insertmacro CHECK_FILE_IN_USE "$INSTDIR\brimora-report.exe"
        ${If} $0 = 0
        ${OrIf} ${Silent}
            ${ExitDo}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$2" /SD IDCANCEL IDRETRY retry
        ${ExitDo}
    retry:
    ${Loop}
    Pop $2
FunctionEnd
!macroend
!insertmacro DEFINE_ASK_TO_CLOSE_PROGRAM ""
!insertmacro DEFINE_ASK_TO_CLOSE_PROGRAM "un."

; The size the Apps list shows: the installed files, in KiB rounded up.
Function WriteEstimatedSize
    StrCpy $0 0
    FindFirst $1 $2 "$INSTDIR\*.*"
    ${DoUntil} $2 == ""
        ${IfNot} ${FileExists} "$INSTDIR\$2\*.*"
            FileOpen $3 "$INSTDIR\$2" r
            FileSeek $3 0 END $4
            FileClose $3
            IntOp $0 $0 + $4
        ${EndIf}
        FindNext $1 $2
    ${Loop}
    FindClose $1
    IntOp $0 $0 + 1023
    IntOp $0 $0 / 1024
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

; The install date the Apps list shows, as YYYYMMDD.
Function WriteInstallDate
    ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallDate" "$2$1$0"
FunctionEnd

; desktop.ini gives the shortcut its shown name. Windows reads it as UTF-16 only with a byte-order
; mark, and WriteINIStr starts a new file in the ANSI code page, which loses the Cyrillic letters.
Function WriteEntryName
    IfFileExists "$SMPROGRAMS\desktop.ini" written
    FileOpen $0 "$SMPROGRAMS\desktop.ini" w
    FileWriteWord $0 0xFEFF
    FileClose $0
    SetFileAttributes "$SMPROGRAMS\desktop.ini" HIDDEN|SYSTEM
written:
    WriteINIStr "$SMPROGRAMS\desktop.ini" "LocalizedFileNames" "${SHORTCUT}" "${ENTRY_NAME}"
FunctionEnd

Section "Program"
    ; Silently, with nobody to close the program, the installation stops and the old version stays.
    Push "$(CloseToUpdate)"
    Call AskToCloseProgram
    ${If} $0 = 1
        Abort
    ${EndIf}
    SetOutPath "$INSTDIR"
    File "${PROGRAM_DIR}/${PROGRAM}"
    File "${PROGRAM_DIR}/brimora-report.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
    Call WriteEntryName

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${ENTRY_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLUpdateInfo" "${UPDATES_URL}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    Call WriteEstimatedSize
    Call WriteInstallDate
SectionEnd

; The settings under HKCU\Software\BrimoraIncome stay: they belong to the user, not the program.
; Silently, with nobody to close the program, its files are removed at the next restart and the exit
; code is 3010, as Windows Installer says it. When they can be neither removed nor marked for
; removal (that takes an administrator), the uninstaller stops and stays with its entry.
Section "Uninstall"
    Push "$(CloseToUninstall)"
    Call un.AskToCloseProgram
    ${If} $0 = 1
    ${AndIfNot} ${Silent}
        StrCpy $UninstallAbortTitle "$(UninstallCancelledTitle)"
        StrCpy $UninstallAbortText "$(UninstallCancelledText)"
        Abort
    ${EndIf}
    ClearErrors
    Delete /REBOOTOK "$INSTDIR\${PROGRAM}"
    ${IfNot} ${Errors}
        Delete /REBOOTOK "$INSTDIR\brimora-report.exe"
    ${EndIf}
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "$(StillRunning)" /SD IDOK
        StrCpy $UninstallAbortTitle "$(StillRunningTitle)"
        StrCpy $UninstallAbortText "$(StillRunningText)"
        Abort
    ${EndIf}
    Delete /REBOOTOK "$INSTDIR\uninstall.exe"
    RMDir /REBOOTOK "$INSTDIR"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    DeleteINIStr "$SMPROGRAMS\desktop.ini" "LocalizedFileNames" "${SHORTCUT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${If} ${RebootFlag}
        StrCpy $UninstallEndTitle "$(EndsAtRestartTitle)"
        StrCpy $UninstallEndText "$(EndsAtRestartText)"
        DetailPrint "$(EndsAtRestartText)"
        SetErrorLevel 3010
    ${EndIf}
SectionEnd
