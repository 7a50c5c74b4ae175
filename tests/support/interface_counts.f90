! Reads an interface file record by record as an analysis program of the
! family reads it, and prints the number of records of each name, one line
! per name in the order of their first record: the name in 8 columns, a
! blank and the count in 10 columns. A last line "LOADCASES" gives the
! number of load cases: the distinct first values of the load records.
!
! Usage: interface_counts FILE [FORMATTED]
!   without FORMATTED: sequential unformatted records, 8 name characters and
!   four single-precision reals per line, text lines one record each;
!   with FORMATTED: lines read with (A8,4E16.8), text lines with (A).
! A line with a blank name continues the record before it. TEXT and DATE
! records are followed by value 3 text lines, records whose name begins
! "TD" by value 3 / 100 + value 4 / 100 text lines.
!
! Ends with status 0 after the end of the file, 2 when the file cannot be
! opened, 1 on a read error or a continuation line before any record.
program interface_counts
  implicit none
  integer, parameter :: most = 500, most_cases = 100000
  character(len=512) :: path, option
  character(len=8) :: name
  character(len=8) :: names(most)
  character(len=72) :: text
  integer :: counts(most), nnames, i, ios, k, nlines
  integer :: cases(most_cases), ncases, lc
  real :: v(4)
  logical :: formatted

  call get_command_argument(1, path)
  call get_command_argument(2, option)
  formatted = option(1:9) == 'FORMATTED'
  if (formatted) then
    open (10, file=path, status='old', form='formatted', action='read', iostat=ios)
  else
    open (10, file=path, status='old', form='unformatted', access='sequential', action='read', iostat=ios)
  end if
  if (ios /= 0) then
    write (*, '(A)') 'CANNOT OPEN '//trim(path)
    stop 2
  end if

  nnames = 0
  ncases = 0
  do
    if (formatted) then
      read (10, '(A8,4E16.8)', iostat=ios) name, v
    else
      read (10, iostat=ios) name, v
    end if
    if (ios < 0) exit
    if (ios > 0) call fail('READ ERROR IN A VALUE LINE')
    if (name == ' ') then
      if (nnames == 0) call fail('CONTINUATION LINE BEFORE THE FIRST RECORD')
      cycle
    end if

    k = 0
    do i = 1, nnames
      if (names(i) == name) k = i
    end do
    if (k == 0) then
      if (nnames == most) call fail('TOO MANY RECORD NAMES')
      nnames = nnames + 1
      names(nnames) = name
      counts(nnames) = 0
      k = nnames
    end if
    counts(k) = counts(k) + 1

    if (is_load(name)) then
      lc = nint(v(1))
      k = 0
      do i = 1, ncases
        if (cases(i) == lc) k = i
      end do
      if (k == 0) then
        if (ncases == most_cases) call fail('TOO MANY LOAD CASES')
        ncases = ncases + 1
        cases(ncases) = lc
      end if
    end if

    nlines = 0
    if (name == 'TEXT' .or. name == 'DATE') then
      nlines = nint(v(3))
    else if (name(1:2) == 'TD') then
      nlines = nint(v(3))/100 + nint(v(4))/100
    end if
    do i = 1, nlines
      if (formatted) then
        read (10, '(A)', iostat=ios) text
      else
        read (10, iostat=ios)
      end if
      if (ios /= 0) call fail('TEXT LINE MISSING')
    end do
  end do
  close (10)

  do i = 1, nnames
    write (*, '(A8,1X,I10)') names(i), counts(i)
  end do
  write (*, '(A,1X,I10)') 'LOADCASES', ncases

contains

  logical function is_load(record)
    character(len=8), intent(in) :: record
    select case (record)
    case ('BGRAV', 'BRIGVE', 'BRIGAC', 'BNACCLO', 'BNDISPL', 'BNLOAD', 'BNTEMP', &
          'BELLO2', 'BEUVLO', 'BELOAD1', 'BEISTE', 'BEUSLO')
      is_load = .true.
    case default
      is_load = .false.
    end select
  end function is_load

  subroutine fail(why)
    character(len=*), intent(in) :: why
    write (*, '(A)') why
    stop 1
  end subroutine fail

end program interface_counts
