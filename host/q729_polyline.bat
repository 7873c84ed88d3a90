@REM q729－マルチライン：連続線に沿って平行線を引く
@echo off
REM #jww
REM #cd
REM #zw
REM #1 連続線の始点を指示してください (L)free (R)Read
REM #2- %d点目を指示してください（閉じるときは始点を指示） (L)free (R)Read
REM #99#
REM #e
REM 作図は q729.exe の有効なプリセット（q729.dat）で行います。
start "" /wait "%~dp0q729.exe" 2
