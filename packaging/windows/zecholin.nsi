; The Windows setup of Zecholin: zecholin-<version>-setup.exe, made by scripts/package-windows
; with makensis from the folder scripts/package-windows filled (-DSTAGE=...), -DVERSION=<version>
; and -DOUTFILE=<setup file>.
;
; Installs for all users into "Programme" (Program Files), with a start-menu entry, a desktop icon
; and an uninstaller in "Apps & Features"; /S installs and uninstalls without questions.
; The shortcuts start the program in the user's own folder (%USERPROFILE%), as a desktop start
; does on Linux: zecholin.ini and bac_ini.bac are kept in the folder the program started from.

; A 64-bit setup for the 64-bit program (a 32-bit Windows refuses to start it at all).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zecholin"

Name "Zecholin ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zecholin"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Zecholin ${VERSION}"

!define MUI_ICON "${STAGE}\zecholin.ico"
!define MUI_UNICON "${STAGE}\zecholin.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Zecholin"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcuts' "Ausführen in" is the user's own folder, expanded when the shortcut starts.
  StrCpy $OUTDIR "%USERPROFILE%"
  CreateShortCut "$SMPROGRAMS\Zecholin.lnk" "$INSTDIR\zecholin.exe" "" "$INSTDIR\zecholin.ico" 0
  CreateShortCut "$DESKTOP\Zecholin.lnk" "$INSTDIR\zecholin.exe" "" "$INSTDIR\zecholin.ico" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Zecholin"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Zecholin-Projekt"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zecholin.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the setup put there, file by file (the list scripts/package-windows wrote); a
; folder the user keeps own files in stays with them.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Zecholin.lnk"
  Delete "$DESKTOP\Zecholin.lnk"
  !include "${STAGE_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
