; The Windows installer of the Brimora bonus calculator: the program for the current user or all
; users, a Start-menu entry, and an uninstaller that leaves the user's settings in the registry.
; makensis gets VERSION, PROGRAM_DIR (the folder with the programs), ICON and OUTFILE from the build.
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

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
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
    SetOutPath "$INSTDIR"
    File "${PROGRAM_DIR}/${PROGRAM}"
    File "${PROGRAM_DIR}/brimora-report.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
    Call WriteEntryName

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${ENTRY_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The settings under HKCU\Software\BrimoraIncome stay: they belong to the user, not the program.
Section "Uninstall"
    Delete "$INSTDIR\brimora-income.exe"
    Delete "$INSTDIR\brimora-report.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    DeleteINIStr "$SMPROGRAMS\desktop.ini" "LocalizedFileNames" "${SHORTCUT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
