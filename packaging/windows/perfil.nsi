; Installer of Perfil for 64-bit Windows. Built by make_dist.sh:
;   makensis -DVERSION=1.0.0.0 -DSTAGE=<folder with the files> -DOUTFILE=<setup.exe> \
;            -DICON=<perfil.ico> perfil.nsi
; The programs go to Program Files; the exchange folder c:\varelo\ belongs to
; the family's main program and is neither created nor removed here.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "x64.nsh"

Name "Perfil ${VERSION}"
OutFile "${OUTFILE}"
; The program's own icon (packaging/icon/perfil.ico) on the installer and its uninstaller.
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Perfil"
InstallDirRegKey HKLM "Software\Sistema Varelo\Perfil" "InstallDir"
RequestExecutionLevel admin
BrandingText "Sistema Varelo"
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Perfil"
VIAddVersionKey /LANG=0 "CompanyName" "Sistema Varelo"
VIAddVersionKey /LANG=0 "FileDescription" "Perfil - instalação"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Sistema Varelo"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Perfil"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

LoadLanguageFile "${NSISDIR}\Contrib\Language files\PortugueseBR.nlf"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Perfil requer o Windows de 64 bits."
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Perfil"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  WriteRegStr HKLM "Software\Sistema Varelo\Perfil" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Perfil - Sistema Varelo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Sistema Varelo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${If} ${FileExists} "$INSTDIR\perfil.exe"
    CreateShortCut "$SMPROGRAMS\Perfil.lnk" "$INSTDIR\perfil.exe"
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Perfil.lnk"
  Delete "$INSTDIR\perfil.exe"
  Delete "$INSTDIR\perfil-batch.exe"
  Delete "$INSTDIR\LEIAME.txt"
  Delete "$INSTDIR\exemplo\dtm.tri"
  Delete "$INSTDIR\exemplo\perfil.cfg"
  Delete "$INSTDIR\exemplo\perfil.xml"
  Delete "$INSTDIR\exemplo\obra.xml"
  Delete "$INSTDIR\exemplo\greide.csv"
  RMDir "$INSTDIR\exemplo"
  Delete "$INSTDIR\help\perfil-pt.html"
  Delete "$INSTDIR\help\perfil-es.html"
  Delete "$INSTDIR\help\perfil-en.html"
  RMDir "$INSTDIR\help"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Sistema Varelo\Perfil"
  DeleteRegKey /ifempty HKLM "Software\Sistema Varelo"
SectionEnd
